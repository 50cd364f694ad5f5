/*
 * Starts a child program, waits for it with a time limit and returns its exit code and output; on
 * top of that sit the helpers that run fawncare headless and parse its trace. Output goes to files
 * in a temporary folder, not through pipes, so a child that prints a lot can't block on a full
 * pipe while this process only waits. HeadlessRun passes its own folder's paths to runFawncare()
 * and reads the trace back once the child is gone.
 */
#include "tests/support/ProgramRun.h"

#include <cstdlib>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/TempDir.h"

extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;

ProgramResult runProgram(const std::string& executable, const std::vector<std::string>& args,
                         std::chrono::seconds timeout) {
    ProgramResult result;
    // Removed when this function returns, so both files are read into result before that.
    TempDir io("fawncare-run");
    const std::string outPath = (io / "stdout").string();
    const std::string errPath = (io / "stderr").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Reading standard input gives end of file at once, so a child can't wait for the terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> argStore{executable};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // exitCode stays -1 here; the message in err tells this apart from a child killed by a
        // signal.
        result.err = "cannot start " + executable;
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        // The status is unknown when waitpid fails; -1 keeps it from being decoded below.
        if (done < 0) { status = -1; break; }
        // The second waitpid blocks until the killed child is reaped, so no zombie is left and the
        // output files no longer grow from it.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child that ends with exit(3) gives 3; one ended by a signal fails WIFEXITED and leaves -1.
    if (!result.timedOut && status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

std::string fawncareBinary() { return std::string(FAWNCARE_BINARY_DIR) + "/host/fawncare"; }

ProgramResult runFawncare(const std::vector<std::string>& args, std::chrono::seconds timeout) {
    return runProgram(fawncareBinary(), args, timeout);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> readLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    // "a\nb" and "a\nb\n" both give two lines; a carriage return before the newline is kept.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<nlohmann::ordered_json> readTrace(const fs::path& path) {
    std::vector<nlohmann::ordered_json> out;
    // The false turns parse exceptions off. A bad or empty line still takes its place, so trace[i]
    // belongs to lines[i].
    for (const std::string& line : readLines(path))
        out.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
    return out;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before setenv, which may invalidate the pointer from getenv. hadOld_ tells a variable
    // that was set but empty from one that was not set.
    if (const char* old = std::getenv(name)) {
        hadOld_ = true;
        old_ = old;
    }
    ::setenv(name, value, 1);
}

ScopedEnv::~ScopedEnv() {
    if (hadOld_) ::setenv(name_.c_str(), old_.c_str(), 1);
    else ::unsetenv(name_.c_str());
}

HeadlessRun::HeadlessRun(const std::string& scriptPath, const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args{"--headless", "--script", scriptPath,
                                  "--trace", tracePath().string(),
                                  "--writable", (dir / "writable").string(),
                                  "--screenshots", (dir / "shots").string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    result = runFawncare(args);
    lines = readLines(tracePath());
    trace = readTrace(tracePath());
}

std::vector<nlohmann::ordered_json> HeadlessRun::of(const std::string& ev) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& j : trace)
        if (j.is_object() && j.value("ev", "") == ev) out.push_back(j);
    return out;
}

}  // namespace testing_support
