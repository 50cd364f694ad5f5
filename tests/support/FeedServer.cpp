/*
 * Runs the feed server as a child process tied to this one by two pipes, and drains an engine's
 * services for tests that talk to it. The constructor spawns the child and reads the port from its
 * standard output; when a step fails, started() stays false. The write end of the child's standard
 * input is held open for the object's whole life, since closing it tells the server to exit. The
 * destructor closes it first, then sends SIGTERM, then SIGKILL.
 */
#include "tests/support/FeedServer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"

extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;

fs::path FeedServer::samplePath() { return fs::path(FAWNCARE_TEST_ASSETS).parent_path() / "tools/feed-server/sample"; }

fs::path FeedServer::binaryPath() { return fs::path(FAWNCARE_BINARY_DIR) / "tools/feed-server/feed-server"; }

FeedServer::FeedServer(FeedServerOptions options) {
    int out[2], in[2];
    // O_CLOEXEC keeps these descriptors out of other children the test starts; an inherited write
    // end would hold the server's stdin open. The adddup2 copies below lose the flag, so the
    // server does get its two ends.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    if (::pipe2(in, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    std::vector<std::string> args = {binaryPath().string(), "--quiet", "--exit-on-stdin-eof", "--max-seconds", "300",
                                     "--root", (options.root.empty() ? samplePath() : options.root).string()};
    if (!options.fault.empty()) {
        args.push_back("--fault");
        args.push_back(options.fault);
    }
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change after this.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // posix_spawn returns the error number itself, hence strerror(rc) and not errno.
    const int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    stdinFd_ = in[1];
    if (rc != 0) {
        std::fprintf(stderr, "FeedServer: cannot start %s: %s\n", argv[0], std::strerror(rc));
        pid_ = -1;
        ::close(out[0]);
        return;
    }

    // The first line is the port; give the server ten seconds to print it.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[64];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        // End of file means the server exited early; it shows up at once because this process has
        // closed its own copy of out[1].
        if (n <= 0) break;
        line.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    // Only a complete line counts: port 41234 may arrive as "412" and "34\n", and the first piece
    // alone would parse as a wrong port.
    if (line.find('\n') != std::string::npos) port_ = std::atoi(line.c_str());
    if (port_ <= 0) std::fprintf(stderr, "FeedServer: %s printed no port\n", argv[0]);
}

FeedServer::~FeedServer() {
    if (stdinFd_ >= 0) ::close(stdinFd_);
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        // Non-zero means reaped, or no such child; the loop allows about five seconds (500 times
        // 10 ms).
        if (::waitpid(pid_, nullptr, WNOHANG) != 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

std::string FeedServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string FeedServer::url(std::string_view pathAndQuery) const { return base() + std::string(pathAndQuery); }

bool waitForPendingWork(engine::Engine& engine, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        bool pending = false;
        for (engine::Service* s : engine.services()) {
            if (s->hasPendingWork()) {
                s->progress();
                // Asked again after progress(), so work that has just finished costs no further
                // round.
                pending = pending || s->hasPendingWork();
            }
        }
        if (!pending) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace testing_support
