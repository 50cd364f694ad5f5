#pragma once
// The real HTTP client: libcurl's multi interface, driven from the main loop.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/net/CurlTransfers.h"
#include "engine/net/HttpClient.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;

    bool hasPendingWork() const override { return !transfers_.empty(); }
    void progress() override;
    void waitForProgress(std::chrono::milliseconds most) override { curl_.wait(most); }

protected:
    void startTransfer(HttpRequestId id, const std::string& url, const TransferLimits& limits) override;
    void cancelTransfer(HttpRequestId id) override;

private:
    struct Transfer {
        std::uint64_t curlId = 0;
        std::string body;
    };
    // Keyed by request; each body buffer stays put while curl writes into it.
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    CurlTransfers curl_;  // after transfers_: gone first, as its sinks point into them
};

}  // namespace engine
