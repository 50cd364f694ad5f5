#pragma once
// For the tests that play in a real window: a child process stopped with the test, a
// virtual X display (Xvfb) started by the test on a display number of its own choosing,
// xdotool to drive it, and waits on what the program says, each with a time-out.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include <gtest/gtest.h>

namespace testing_support {

inline constexpr const char* kXvfb = "/usr/bin/Xvfb";
inline constexpr const char* kXdotool = "/usr/bin/xdotool";

// A child process that is stopped when this object goes, unless it has ended before. Its
// standard output and error go to `log`; `keepFd`, a descriptor of ours, is its descriptor 3.
class ChildProcess {
public:
    ChildProcess(const std::string& executable, const std::vector<std::string>& args,
                 const std::filesystem::path& log, int keepFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The exit code once the child has ended within `limit` (-1 after a signal).
    std::optional<int> waitExit(std::chrono::milliseconds limit);
    bool running() { return !waitExit(std::chrono::milliseconds(0)); }

private:
    pid_t pid_ = -1;
    std::optional<int> code_;
};

// Xvfb with one 1280 x 800 screen; `name` (":N") is empty when it did not start.
struct VirtualDisplay {
    explicit VirtualDisplay(const std::filesystem::path& log);
    std::unique_ptr<ChildProcess> server;
    std::string name;
};

// Polls `check` every 50 ms until it holds or `limit` has passed.
bool waitFor(const std::function<bool()>& check, std::chrono::milliseconds limit = std::chrono::seconds(30));

// Runs xdotool with `args`; its standard output.
std::string xdotool(const std::vector<std::string>& args);

// The lines of a trace up to and including its last touch or key.
std::vector<std::string> upToLastInput(const std::vector<std::string>& lines);

// Replays a window's recording headless (with `options`, from a writable folder put back as
// it started) into `replayTrace` and checks that it gives the window's trace line for line,
// up to the last input.
::testing::AssertionResult replaysToSameTrace(const std::filesystem::path& recording,
                                              const std::vector<std::string>& windowLines,
                                              const std::vector<std::string>& options,
                                              const std::filesystem::path& replayTrace);

}  // namespace testing_support
