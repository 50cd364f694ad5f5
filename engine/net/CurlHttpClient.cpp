/*
 * Gathers response bodies in memory, one buffer for each request, while progress() drives curl.
 * The sink appends chunks to the buffer; the done callback moves it out, drops the entry and
 * reports through complete().
 */
#include "engine/net/CurlHttpClient.h"

namespace engine {

CurlHttpClient::CurlHttpClient() = default;
CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::startTransfer(HttpRequestId id, const std::string& url, const TransferLimits& limits) {
    auto t = std::make_unique<Transfer>();
    Transfer* raw = t.get();
    auto sink = [raw](std::string_view chunk, std::string&) {
        raw->body.append(chunk);
        return true;
    };
    auto done = [this, id](std::uint64_t, const TransferOutcome& out) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        // A transfer that broke off hands over an empty body, not the part received so far. An
        // HTTP error status still counts as completed and keeps its body.
        std::string body = out.completed ? std::move(it->second->body) : std::string{};
        transfers_.erase(it);
        complete(id, out.completed, out.status, std::move(body), out.error);
    };
    t->curlId = curl_.start(url, limits, std::move(sink), std::move(done));
    if (t->curlId == 0) {
        complete(id, false, 0, {}, "transfer could not be set up");
        return;
    }
    transfers_.emplace(id, std::move(t));
}

void CurlHttpClient::cancelTransfer(HttpRequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_.cancel(it->second->curlId);
    transfers_.erase(it);
}

void CurlHttpClient::progress() { curl_.perform(); }

}  // namespace engine
