/*
 * Answers a GET from a table keyed by the exact address, inside startTransfer() itself. That works
 * because complete() only queues the result, and the callback waits for onFrameStart().
 */
#include "engine/net/ScriptedHttpClient.h"

namespace engine {

void ScriptedHttpClient::respond(const std::string& url, long status, std::string body) {
    answers_[url] = {true, status, std::move(body), {}};
}

void ScriptedHttpClient::fail(const std::string& url, std::string error) {
    answers_[url] = {false, 0, {}, std::move(error)};
}

void ScriptedHttpClient::startTransfer(HttpRequestId id, const std::string& url, const TransferLimits& limits) {
    requested_.push_back(url);
    auto it = answers_.find(url);
    if (it == answers_.end()) {
        complete(id, false, 0, {}, "could not connect");
        return;
    }
    const Answer& a = it->second;
    // The status is kept although the answer counts as incomplete, so an oversized 200 still ends
    // as failed.
    if (a.answered && a.body.size() > limits.maxBodyBytes) {
        complete(id, false, a.status, {}, "body larger than " + std::to_string(limits.maxBodyBytes) + " bytes");
        return;
    }
    complete(id, a.answered, a.status, a.body, a.error);
}

}  // namespace engine
