// A real window on a virtual display (Xvfb, started here), driven by real mouse clicks and a
// real key from xdotool, playing the game against the sample feed server with --record and
// --trace; its recording, replayed headless, gives the same trace line for line up to the
// last input. The window delivers the network's answers when they happen to arrive and
// handles a click's press and release in one frame: the recording keeps both, so the replay
// repeats them. The run ends with the exit dialog's yes over the big banner's picture, which
// must end the program without opening the banner's link.
//
// Every wait is on something the program says (the window exists, a trace line) with a
// time-out; clicks are repeated until they have had their effect, and the replay repeats
// the extra ones too, so a slow machine changes nothing but the duration.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FeedServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::FeedServer;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::runFawncare;
using testing_support::runProgram;
using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXdotool = "/usr/bin/xdotool";

// A child process that is stopped when this object goes, unless it has ended before.
class Child {
public:
    // `keepFd`: a descriptor of ours the child gets as descriptor 3 (Xvfb's -displayfd).
    Child(const std::string& executable, const std::vector<std::string>& args, const fs::path& log,
          int keepFd = -1) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
        std::vector<std::string> store{executable};
        store.insert(store.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : store) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ <= 0 || code_) return;
        ::kill(pid_, SIGTERM);
        if (!waitExit(5s)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // The exit code once the child has ended within `limit` (-1 after a signal).
    std::optional<int> waitExit(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!code_) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            else if (done < 0) code_ = -1;
            else if (std::chrono::steady_clock::now() >= deadline) break;
            else std::this_thread::sleep_for(10ms);
        }
        return code_;
    }
    bool running() { return !waitExit(0ms); }

private:
    pid_t pid_ = -1;
    std::optional<int> code_;
};

// Xvfb on a display number of its own choosing.
struct VirtualDisplay {
    std::unique_ptr<Child> server;
    std::string name;  // ":N", empty when it did not start

    explicit VirtualDisplay(const fs::path& log) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        server = std::make_unique<Child>(
            kXvfb, std::vector<std::string>{"-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
            log, fds[1]);
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[16];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        if (number.find('\n') != std::string::npos) name = ":" + number.substr(0, number.find('\n'));
    }
};

// Polls `check` every 50 ms until it holds or `limit` has passed.
bool waitFor(const std::function<bool()>& check, std::chrono::milliseconds limit = 30s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!check()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool contains(const fs::path& file, const std::string& text) {
    return readFile(file).find(text) != std::string::npos;
}

std::string xdotool(const std::vector<std::string>& args) { return runProgram(kXdotool, args, 20s).out; }

// The design points of the play button and of the exit dialog's yes, from a quick headless
// run that touches them by name: the window is clicked where the game has them.
struct Points {
    std::string play, yes;  // "x y" in window pixels (the window is 960 x 640, y down)
};
std::optional<Points> probePoints(const TempDir& dir) {
    std::ofstream(dir / "probe.txt") << "at 7.5\ntap 891.96 74.31\nwait 0.5\ntap-node playBtn\nwait 3.5\n"
                                        "key back\nwait 0.8\ndown-node exitMenu/exitMenu/text/yes\n";
    auto run = runFawncare({"--headless", "--script", (dir / "probe.txt").string(), "--trace",
                            (dir / "probe.jsonl").string(), "--writable", (dir / "probe").string()});
    std::vector<std::string> began;
    for (const auto& e : testing_support::readTrace(dir / "probe.jsonl"))
        if (e.value("ev", "") == "touch" && e.value("phase", "") == "began")
            began.push_back(std::to_string(std::lround(e.value("x", 0.0))) + " " +
                            std::to_string(std::lround(640.0 - e.value("y", 0.0))));
    if (run.exitCode != 0 || began.size() != 3) return std::nullopt;
    return Points{began[1], began[2]};
}

// Lines up to and including the last touch or key.
std::vector<std::string> upToLastInput(const std::vector<std::string>& lines) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(R"("ev":"touch")") != std::string::npos || lines[i].find(R"("ev":"key")") != std::string::npos)
            end = i + 1;
    return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(end)};
}

// A windowed game on its own virtual display against the sample feed server, recording into
// dir/rec.txt and tracing into dir/window.jsonl, from a fresh writable folder dir/writable.
class WindowSession {
public:
    explicit WindowSession(const TempDir& dir)
        : dir_(dir), display_(dir / "xvfb.log"), trace_(dir / "window.jsonl"), writable_(dir / "writable") {}

    // The game started and its window up; an empty string, or why not.
    std::string start() {
        if (display_.name.empty()) return "no virtual display: " + readFile(dir_ / "xvfb.log");
        if (!server_.started()) return "the feed server did not start";
        x11_ = std::make_unique<ScopedEnv>("DISPLAY", display_.name.c_str());
        video_ = std::make_unique<ScopedEnv>("SDL_VIDEODRIVER", "x11");
        audio_ = std::make_unique<ScopedEnv>("SDL_AUDIODRIVER", "dummy");
        std::vector<std::string> args{"--record", (dir_ / "rec.txt").string(), "--trace", trace_.string()};
        const auto common = commonArgs();
        args.insert(args.end(), common.begin(), common.end());
        {
            // SDL's X11 video leaves libdbus's allocations behind at exit (none of ours): the
            // sanitizer build checks the window's run for everything but leaks, the replay for all.
            const char* asan = std::getenv("ASAN_OPTIONS");
            const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
            ScopedEnv noLeakCheck("ASAN_OPTIONS", options.c_str());
            game_ = std::make_unique<Child>(testing_support::fawncareBinary(), args, dir_ / "window.log");
        }
        if (!game_->started()) return "the game did not start";
        const bool up = waitFor([&] {
            window_ = xdotool({"search", "--onlyvisible", "--name", "^Fawn Care$"});
            return !window_.empty() || !game_->running();
        });
        if (!up || !game_->running()) return "no window: " + readFile(dir_ / "window.log");
        window_ = window_.substr(0, window_.find('\n'));
        return {};
    }

    // Both runs use the same writable folder (its path is in the trace), fresh each time.
    std::vector<std::string> commonArgs() const {
        return {"--writable", writable_.string(), "--promo-server", server_.base(), "--privacy-url",
                server_.url("/privacy-mobile.html")};
    }
    Child& game() { return *game_; }
    const std::string& window() const { return window_; }
    const fs::path& trace() const { return trace_; }
    std::string log() const { return readFile(dir_ / "window.log"); }
    bool traced(const std::string& text) const { return contains(trace_, text); }

    void click(const std::string& at) {
        const auto space = at.find(' ');
        xdotool({"mousemove", "--window", window_, at.substr(0, space), at.substr(space + 1), "click", "1"});
    }
    void key(const std::string& name) { xdotool({"key", "--clearmodifiers", name}); }
    // Acts once and waits for the trace to show `effect`: for keys, whose second press would
    // act anew (on what the ring has moved on to).
    bool once(const std::function<void()>& act, const std::string& effect) {
        act();
        return waitFor([&] { return traced(effect) || !game_->running(); }) && traced(effect);
    }
    // Acts (clicks, presses) until the trace shows `effect`; every try is recorded and replayed.
    bool until(const std::function<void()>& act, const std::string& effect) {
        return waitFor([&] {
            if (traced(effect) || !game_->running()) return true;
            act();
            return waitFor([&] { return traced(effect); }, 1500ms);
        });
    }

    // The recording, replayed headless from the writable folder as it was at the start, gives
    // the window's trace line for line up to its last input.
    void expectReplayGivesTheSameTrace() {
        const std::vector<std::string> windowLines = readLines(trace_);
        fs::remove_all(writable_);
        std::vector<std::string> args{"--headless", "--script", (dir_ / "rec.txt").string(), "--trace",
                                      (dir_ / "replay.jsonl").string()};
        const auto common = commonArgs();
        args.insert(args.end(), common.begin(), common.end());
        const auto replay = runFawncare(args);
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        const auto expected = upToLastInput(windowLines);
        const auto got = upToLastInput(readLines(dir_ / "replay.jsonl"));
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(got.size(), expected.size()) << readFile(dir_ / "rec.txt");
        for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "line " << i + 1;
    }

private:
    const TempDir& dir_;
    VirtualDisplay display_;
    FeedServer server_;
    fs::path trace_, writable_;
    std::unique_ptr<ScopedEnv> x11_, video_, audio_;
    std::unique_ptr<Child> game_;
    std::string window_;
};

}  // namespace

TEST(WindowedReplay, ARealWindowSessionWithTheNetworkReplaysToTheSameTrace) {
    if (!fs::exists(kXvfb) || !fs::exists(kXdotool)) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh)";
    TempDir dir("fawncare-window");
    const auto points = probePoints(dir);
    ASSERT_TRUE(points) << "the headless probe of the button positions failed";

    WindowSession session(dir);
    const std::string failed = session.start();
    ASSERT_TRUE(failed.empty()) << failed;
    Child& game = session.game();

    // The main menu once its buttons are in: OK on the first run's cookie notice, then play.
    ASSERT_TRUE(waitFor([&] { return session.traced(R"("node":"playBtn","name":"ani")"); })) << session.log();
    ASSERT_TRUE(session.until([&] { session.click("892 566"); }, R"("key":"cookiesShow","value":true)"));
    ASSERT_TRUE(session.until([&] { session.click(points->play); }, R"("scene","name":"GamePlaySceneSelection")"));
    // The selection screen with the big banner: back opens the exit dialog, yes quits.
    ASSERT_TRUE(waitFor([&] { return session.traced(R"("name":"ShowAdd")"); }));
    ASSERT_TRUE(session.until([&] { session.key("Escape"); }, R"("name":"exitIn")"));
    std::this_thread::sleep_for(500ms);  // the dialog slides in; an early click is retried
    ASSERT_TRUE(session.until([&] { session.click(points->yes); }, R"("ev":"exit")"));
    const auto code = game.waitExit(20s);
    ASSERT_TRUE(code) << "the window did not end after yes";
    ASSERT_EQ(*code, 0) << session.log();

    const std::vector<std::string> windowLines = readLines(session.trace());
    ASSERT_GE(windowLines.size(), 3u);
    // Yes ended it all: after the quitting touch only its own write and the exit.
    EXPECT_NE(windowLines[windowLines.size() - 3].find(R"("ev":"touch","phase":"began")"), std::string::npos);
    EXPECT_NE(windowLines[windowLines.size() - 2].find(R"("key":"exitVisible","value":false)"), std::string::npos);
    EXPECT_EQ(readFile(session.trace()).find(R"("ev":"url")"), std::string::npos) << "no link was opened";

    const std::string recording = readFile(dir / "rec.txt");
    EXPECT_NE(recording.find("\nand mouse-up "), std::string::npos) << "a click is a press and a release in one frame";
    EXPECT_NE(recording.find("\ndeliver download "), std::string::npos) << recording;
    EXPECT_NE(recording.find("\nkey-down back\n"), std::string::npos) << recording;

    session.expectReplayGivesTheSameTrace();
}

// Keys alone, as a child without a mouse plays, in the main menu (kept short: it plays in real
// time): the first key shows the focus ring, Space acts on what it is on (the cookie notice's
// OK), Tab moves it on, Escape opens the exit dialog, Tab moves the ring to yes and Space
// quits. The recording keeps every key.
TEST(WindowedReplay, AKeyboardSessionInTheWindowReplaysToTheSameTrace) {
    if (!fs::exists(kXvfb) || !fs::exists(kXdotool)) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh)";
    TempDir dir("fawncare-window-keys");
    WindowSession session(dir);
    const std::string failed = session.start();
    ASSERT_TRUE(failed.empty()) << failed;
    Child& game = session.game();
    auto space = [&] { session.key("space"); };

    // Each key once, when the ring is where it should be: a second press would act again.
    auto ringOn = [&](const std::string& name) {
        return waitFor([&] { return session.traced("access: the ring is on " + name + "\""); });
    };
    ASSERT_TRUE(waitFor([&] { return session.traced(R"("node":"playBtn","name":"ani")"); })) << session.log();
    ASSERT_TRUE(session.once(space, "access: the ring is on")) << session.log();  // on the cookie notice's OK
    ASSERT_TRUE(session.once(space, R"("key":"cookiesShow","value":true)"));
    ASSERT_TRUE(ringOn("playBtn"));
    ASSERT_TRUE(session.once([&] { session.key("Tab"); }, "access: the ring is on moreFun"));
    ASSERT_TRUE(session.once([&] { session.key("Tab"); }, "access: the ring is on rateusbtn"));
    ASSERT_TRUE(session.once([&] { session.key("Escape"); }, "access: the ring is on no"));
    ASSERT_TRUE(session.once([&] { session.key("Tab"); }, "access: the ring is on yes"));
    ASSERT_TRUE(session.once(space, R"("ev":"exit")"));
    const auto code = game.waitExit(20s);
    ASSERT_TRUE(code) << "the window did not end after yes";
    ASSERT_EQ(*code, 0) << session.log();

    const std::string recording = readFile(dir / "rec.txt");
    for (const char* key : {"key-down space", "key-up space", "key-down tab", "key-down back"})
        EXPECT_NE(recording.find(key), std::string::npos) << key << " not recorded:\n" << recording;
    EXPECT_EQ(recording.find("mouse-down"), std::string::npos) << "no button was pressed";

    session.expectReplayGivesTheSameTrace();
}
