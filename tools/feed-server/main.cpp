// feed-server: serves a folder on 127.0.0.1 like the maker's promotion server, with fault
// modes for tests (FeedFaults.h). Prints the port on its first stdout line, then serves until
// SIGINT or SIGTERM, the end of stdin (--exit-on-stdin-eof) or --max-seconds.

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <httplib.h>

#include "FeedFaults.h"

namespace {

struct Stopper {
    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;

    void request() {
        std::lock_guard lock(mutex);
        requested = true;
        wake.notify_all();
    }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Sample promotion-feed server (loopback only)"};
    std::string root = FEED_SERVER_SAMPLE;
    int port = 0;
    std::string fault;
    bool exitOnEof = false;
    bool quiet = false;
    double maxSeconds = 3600;
    app.add_option("--root", root, "Folder to serve")->check(CLI::ExistingDirectory);
    app.add_option("--port", port, "Port on 127.0.0.1 (0: any free port)")->check(CLI::Range(0, 65535));
    app.add_option("--fault", fault, "Fault for every request: 500 hang slow short oversize garbage redirect")
        ->check(CLI::IsMember({"", "none", "500", "hang", "slow", "short", "oversize", "garbage", "redirect", "echo"}));
    app.add_flag("--exit-on-stdin-eof", exitOnEof, "Stop when standard input closes (the test that started us died)");
    app.add_flag("--quiet", quiet, "No request log on stderr");
    app.add_option("--max-seconds", maxSeconds, "Stop after this many seconds")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    // Signals are taken by one thread with sigwait; every other thread has them blocked.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    feed::ServerState state;
    state.root = root;
    state.defaultFault = fault;

    httplib::Server server;
    server.set_keep_alive_max_count(1);
    // The game opens a dozen connections at once (the more-games pictures). httplib listens
    // with a backlog of 5, and the connections past it were dropped and tried again by the
    // client a second later; the listening socket is given a longer one once bound.
    int listener = -1;
    server.set_socket_options([&listener](socket_t sock) {
        httplib::default_socket_options(sock);
        listener = sock;
    });
    server.Get(R"(/.*)", [&state](const httplib::Request& req, httplib::Response& res) {
        feed::handleGet(state, req, res);
    });
    if (!quiet) {
        server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "feed-server: %s %s -> %d\n", req.method.c_str(), req.target.c_str(), res.status);
        });
    }

    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "feed-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    if (listener >= 0) ::listen(listener, 128);
    state.base = "http://127.0.0.1:" + std::to_string(bound);
    std::printf("%d\n", bound);
    std::fflush(stdout);

    Stopper stopper;
    std::thread([&signals, &stopper] {
        int sig = 0;
        sigwait(&signals, &sig);
        stopper.request();
    }).detach();
    if (exitOnEof) {
        std::thread([&stopper] {
            char buf[256];
            while (::read(STDIN_FILENO, buf, sizeof buf) > 0) {
            }
            stopper.request();
        }).detach();
    }

    std::atomic<bool> listening{true};
    std::thread watcher([&] {
        std::unique_lock lock(stopper.mutex);
        stopper.wake.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return stopper.requested; });
        lock.unlock();
        state.stopping = true;
        // stop() is lost if it comes before listen has begun, so repeat it until listen returns.
        while (listening) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    server.listen_after_bind();
    state.stopping = true;
    listening = false;
    stopper.request();
    watcher.join();
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(0);  // the stdin and signal threads may still be blocked
}
