/*
 * Starts and stops child processes, brings up a virtual X server, and compares a window's trace
 * with that of its headless replay. The server reports its display number through a pipe passed as
 * descriptor 3, and the name built from it stays empty if no full number arrives. Waits are
 * polling loops against a steady-clock deadline, so a stuck program fails a test and does not
 * block it. A child's exit status is collected once and then remembered, which the destructor
 * relies on.
 */
#include "tests/support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "tests/support/ProgramRun.h"

// POSIX leaves it to the program to declare this. Passing it on gives the child our environment,
// including variables set by ScopedEnv.
extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

ChildProcess::ChildProcess(const std::string& executable, const std::vector<std::string>& args, const fs::path& log,
                           int keepFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of standard output: it copies that descriptor, so both streams share
    // one file position and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    // Owns the strings that `argv` points into, so it must not change once the pointers are taken.
    // The program itself is argv[0].
    std::vector<std::string> store{executable};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns an error number and does not set a usable pid on failure; -1 makes
    // started() false.
    if (posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    // Once the exit has been collected the system may give the pid to another process, so it must
    // not be signalled again.
    if (pid_ <= 0 || code_) return;
    ::kill(pid_, SIGTERM);
    if (!waitExit(5s)) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

// Checks the child before the deadline, so a limit of 0 still makes one check, which running()
// uses. Empty means that the child was still running at the limit.
std::optional<int> ChildProcess::waitExit(std::chrono::milliseconds limit) {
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

VirtualDisplay::VirtualDisplay(const fs::path& log) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // With -displayfd the server picks a free display number and writes it to descriptor 3. Our
    // copy of the write end is closed straight after, or the read below would never see end of
    // file if the server died.
    server = std::make_unique<ChildProcess>(
        kXvfb, std::vector<std::string>{"-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, log,
        fds[1]);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // A read may bring only part of the number, so pieces are joined until the newline. Polling in
    // 100 ms steps lets the deadline be checked in between.
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[16];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    // "99" and a newline become ":99".
    if (number.find('\n') != std::string::npos) name = ":" + number.substr(0, number.find('\n'));
}

bool waitFor(const std::function<bool()>& check, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!check()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// Only the output is returned; the exit code and error text are dropped, so callers must judge
// success by the effect.
std::string xdotool(const std::vector<std::string>& args) { return runProgram(kXdotool, args, 20s).out; }

std::vector<std::string> upToLastInput(const std::vector<std::string>& lines) {
    // One past the last input line: with inputs at indexes 2 and 5, `end` is 6. Without input it
    // stays 0 and the result is empty. The search is on raw text, so it needs a trace written
    // without spaces after the colons.
    std::size_t end = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(R"("ev":"touch")") != std::string::npos || lines[i].find(R"("ev":"key")") != std::string::npos)
            end = i + 1;
    return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(end)};
}

::testing::AssertionResult replaysToSameTrace(const fs::path& recording, const std::vector<std::string>& windowLines,
                                              const std::vector<std::string>& options, const fs::path& replayTrace) {
    std::vector<std::string> args{"--headless", "--script", recording.string(), "--trace", replayTrace.string()};
    args.insert(args.end(), options.begin(), options.end());
    const auto replay = runFawncare(args);
    if (replay.exitCode != 0)
        return ::testing::AssertionFailure() << "the replay exited " << replay.exitCode << ": " << replay.err;
    // Both traces are cut at their last input, so how long either run went on afterwards does not
    // matter.
    const auto expected = upToLastInput(windowLines);
    const auto got = upToLastInput(readLines(replayTrace));
    // Two traces without input would compare equal and prove nothing.
    if (expected.empty()) return ::testing::AssertionFailure() << "the window's trace has no input";
    // Equal sizes are also what lets the loop below index `got` by the length of `expected`.
    if (got.size() != expected.size())
        return ::testing::AssertionFailure() << "the replay has " << got.size() << " lines up to its last input, the window "
                                             << expected.size() << "\n" << readFile(recording);
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (got[i] != expected[i])
            return ::testing::AssertionFailure() << "line " << i + 1 << ":\n  replay: " << got[i] << "\n  window: " << expected[i];
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
