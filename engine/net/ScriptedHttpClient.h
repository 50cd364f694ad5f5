#pragma once
// A test backend of the HTTP client: answers come from a table the test fills, nothing goes
// over the network. Answers are delivered at the next frame like real ones (and traced alike);
// an address without an answer fails as if offline ("could not connect").

#include <map>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

class ScriptedHttpClient final : public HttpClient {
public:
    // Every later GET of `url` gets this status and body.
    void respond(const std::string& url, long status, std::string body);
    // Every later GET of `url` fails with no answer (status 0).
    void fail(const std::string& url, std::string error);
    void forget(const std::string& url) { answers_.erase(url); }

    // The addresses asked for, in order (refused ones included).
    const std::vector<std::string>& requested() const { return requested_; }

protected:
    void startTransfer(HttpRequestId id, const std::string& url, const TransferLimits& limits) override;
    void cancelTransfer(HttpRequestId) override {}

private:
    struct Answer {
        bool answered;
        long status;
        std::string body;
        std::string error;
    };
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requested_;
};

}  // namespace engine
