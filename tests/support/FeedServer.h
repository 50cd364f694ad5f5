#pragma once
// Starts the feed-server program (tools/feed-server) on a free loopback port for one test or
// suite and stops it again. The server also stops by itself when this process dies (it
// watches its stdin) and after five minutes at most.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace engine {
class Engine;
}

namespace testing_support {

struct FeedServerOptions {
    std::filesystem::path root;  // empty: tools/feed-server/sample
    std::string fault;           // fault for every request (--fault); empty: none
};

class FeedServer {
public:
    explicit FeedServer(FeedServerOptions options = {});
    ~FeedServer();
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    std::string base() const;                              // "http://127.0.0.1:PORT"
    std::string url(std::string_view pathAndQuery) const;  // base() + pathAndQuery

    static std::filesystem::path samplePath();
    static std::filesystem::path binaryPath();

private:
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
};

// Calls progress() on the engine's services until none has pending work; false when `limit`
// (real time) ran out first. Run one frame afterwards to have the completions delivered.
bool waitForPendingWork(engine::Engine& engine,
                        std::chrono::milliseconds limit = std::chrono::milliseconds(15000));

}  // namespace testing_support
