#pragma once
// Runs a built program as a child process (no shell) and collects what it did: exit code,
// standard output, standard error. For the end-to-end tests of `fawncare`.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace testing_support {

struct ProgramResult {
    int exitCode = -1;      // -1 when it did not exit normally (signal, time-out)
    bool timedOut = false;  // killed after the time-out
    std::string out;        // standard output
    std::string err;        // standard error
};

ProgramResult runProgram(const std::string& executable, const std::vector<std::string>& args,
                         std::chrono::seconds timeout = std::chrono::seconds(120));

// The built program: FAWNCARE_BINARY_DIR/host/fawncare.
std::string fawncareBinary();
ProgramResult runFawncare(const std::vector<std::string>& args,
                          std::chrono::seconds timeout = std::chrono::seconds(120));

// Sets an environment variable for its lifetime (children started meanwhile inherit it).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
};

// A text file as bytes ("" when missing) and as lines (without the newlines).
std::string readFile(const std::filesystem::path& path);
std::vector<std::string> readLines(const std::filesystem::path& path);
// A JSON Lines trace, one value per line in order; a line that is not JSON is a discarded
// value (is_discarded()), so a test can say which line broke.
std::vector<nlohmann::ordered_json> readTrace(const std::filesystem::path& path);

// One headless run of `fawncare` with a script, in a fresh folder of its own: the trace goes
// to dir/trace.jsonl, the writable folder is dir/writable, screenshots go under dir/shots.
struct HeadlessRun {
    explicit HeadlessRun(const std::string& scriptPath, const std::vector<std::string>& extraArgs = {});

    TempDir dir{"fawncare-e2e"};
    ProgramResult result;
    std::vector<std::string> lines;     // the trace as text, line by line
    std::vector<nlohmann::ordered_json> trace;  // the same lines parsed

    std::filesystem::path tracePath() const { return dir / "trace.jsonl"; }
    // The events of one kind ("touch", "log", ...), in order.
    std::vector<nlohmann::ordered_json> of(const std::string& ev) const;
};

}  // namespace testing_support
