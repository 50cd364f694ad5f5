#pragma once
// The libcurl multi interface behind the HTTP client and the file downloader: transfers are
// started, driven by perform() from the main loop (never blocking, no threads of our own)
// and reported through their done callback, from inside perform().

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/net/TransferLimits.h"

namespace engine {

struct TransferOutcome {
    bool completed = false;  // the server answered in full (any status)
    long status = 0;         // the last response's HTTP status, 0 when none arrived
    std::string error;       // why it did not complete; empty when completed
};

class CurlTransfers {
public:
    // Receives the body piece by piece; returning false aborts the transfer with `error`.
    using Sink = std::function<bool(std::string_view chunk, std::string& error)>;
    using Done = std::function<void(std::uint64_t id, const TransferOutcome&)>;

    CurlTransfers();
    ~CurlTransfers();  // drops every transfer without calling its done callback
    CurlTransfers(const CurlTransfers&) = delete;
    CurlTransfers& operator=(const CurlTransfers&) = delete;

    // Starts a GET of a checked http/https address (see WebUrl.h). Returns 0 when curl
    // could not even set it up; `done` is not called then.
    std::uint64_t start(const std::string& url, const TransferLimits& limits, Sink sink, Done done);
    // Stops a transfer; its done callback is never called.
    void cancel(std::uint64_t id);
    // Moves every transfer forward; finished ones call their done callback.
    void perform();
    // Blocks until a transfer's connection has something to do or `most` has passed.
    void wait(std::chrono::milliseconds most);
    std::size_t activeCount() const { return transfers_.size(); }

private:
    struct Transfer;
    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* user);
    void remove(std::uint64_t id);

    void* multi_ = nullptr;  // CURLM*
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
