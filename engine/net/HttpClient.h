#pragma once
// HTTP GET requests whose completions arrive on the main thread at the start of a frame,
// never from inside send(). Every request is traced ("http" {url}) and so is every delivered
// completion ("http-done" {url, ok, status}).

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Service.h"
#include "engine/net/TransferLimits.h"

namespace engine {

class HttpClient;

using HttpRequestId = std::uint64_t;  // 0 is no request

struct HttpResponse {
    std::string url;         // as requested
    std::string tag;         // the request's tag
    bool succeeded = false;  // complete answer with a 2xx status
    long status = 0;         // HTTP status of the last answer; 0 when none arrived
    std::string body;        // raw bytes, at most TransferLimits::maxBodyBytes
    std::string error;       // why it failed; empty on success
};

using HttpCallback = std::function<void(HttpClient& client, const HttpResponse& response)>;

struct HttpRequest {
    std::string url;  // absolute http or https address
    std::string tag;
    HttpCallback callback;  // may be empty
};

// The service interface; CurlHttpClient is the real backend.
class HttpClient : public Service {
public:
    // Starts a GET. The callback runs exactly once, in a later onFrameStart(), unless the
    // request is cancelled first. A refused address (not http/https, malformed) fails too.
    HttpRequestId send(HttpRequest request);
    // Drops a request: its callback will not run (nothing happens for an unknown id).
    void cancel(HttpRequestId id);

    // Applies to requests sent afterwards.
    void setConnectTimeout(double seconds) { limits_.connectTimeout = seconds; }
    double getConnectTimeout() const { return limits_.connectTimeout; }
    void setLimits(const TransferLimits& limits) { limits_ = limits; }
    const TransferLimits& limits() const { return limits_; }

    // Delivers the completions that have arrived, after moving transfers forward once; those
    // of one frame in the order their requests were sent.
    void onFrameStart() override;

protected:
    // Backends start the transfer, and later call complete() exactly once for it unless it
    // was cancelled through cancelTransfer().
    virtual void startTransfer(HttpRequestId id, const std::string& url, const TransferLimits& limits) = 0;
    virtual void cancelTransfer(HttpRequestId id) = 0;
    void complete(HttpRequestId id, bool answered, long status, std::string body, std::string error);

private:
    struct Pending {
        HttpRequest request;
    };
    struct Completion {
        HttpRequestId id;
        HttpResponse response;
    };
    TransferLimits limits_;
    HttpRequestId nextId_ = 1;
    std::unordered_map<HttpRequestId, Pending> inFlight_;
    std::deque<Completion> completed_;
    std::unordered_map<HttpRequestId, HttpCallback> waiting_;  // callbacks of completed_
};

}  // namespace engine
