#include "engine/net/HttpClient.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/base/Trace.h"
#include "engine/core/Engine.h"
#include "engine/net/WebUrl.h"

namespace engine {

namespace {
void trace(std::string_view ev, TraceFields fields) {
    if (Engine* e = Engine::current()) e->trace().emit(ev, std::move(fields));
}
}  // namespace

HttpRequestId HttpClient::send(HttpRequest request) {
    const HttpRequestId id = nextId_++;
    trace("http", {{"url", request.url}});
    const std::string url = request.url;
    inFlight_.emplace(id, Pending{std::move(request)});
    if (std::string why = checkWebUrl(url); !why.empty()) {
        log("http: refused %s: %s", logText(url).c_str(), why.c_str());
        complete(id, false, 0, {}, "refused: " + why);
    } else {
        startTransfer(id, url, limits_);
    }
    return id;
}

void HttpClient::cancel(HttpRequestId id) {
    if (inFlight_.erase(id)) {
        cancelTransfer(id);
        return;
    }
    if (waiting_.erase(id)) {
        completed_.erase(std::remove_if(completed_.begin(), completed_.end(),
                                        [id](const Completion& c) { return c.id == id; }),
                         completed_.end());
    }
}

void HttpClient::complete(HttpRequestId id, bool answered, long status, std::string body, std::string error) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end()) return;
    HttpResponse r;
    r.url = it->second.request.url;
    r.tag = it->second.request.tag;
    r.status = status;
    r.succeeded = answered && status >= 200 && status < 300;
    if (answered && !r.succeeded && error.empty()) error = "HTTP status " + std::to_string(status);
    r.body = std::move(body);
    r.error = std::move(error);
    waiting_.emplace(id, std::move(it->second.request.callback));
    inFlight_.erase(it);
    completed_.push_back({id, std::move(r)});
}

void HttpClient::onFrameStart() {
    progress();
    // Only what has arrived by now: requests sent from a callback wait for a later frame.
    std::deque<Completion> batch;
    batch.swap(completed_);
    // In the order the requests were sent, not the order they finished in: the headless loop
    // lets every transfer finish before a frame, so the trace comes out the same every run.
    std::stable_sort(batch.begin(), batch.end(), [](const Completion& a, const Completion& b) { return a.id < b.id; });
    std::deque<Completion> held;  // kept back by the delivery gate, for a later frame
    while (!batch.empty()) {
        Completion c = std::move(batch.front());
        batch.pop_front();
        auto cb = waiting_.find(c.id);
        if (cb == waiting_.end()) continue;  // cancelled by an earlier callback of this batch
        if (!admitted("http", c.id)) {
            held.push_back(std::move(c));
            continue;
        }
        HttpCallback callback = std::move(cb->second);
        waiting_.erase(cb);
        const HttpResponse& r = c.response;
        trace("http-done", {{"url", r.url}, {"ok", r.succeeded}, {"status", r.status}});
        if (!r.succeeded) log("http: %s failed: %s", logText(r.url).c_str(), logText(r.error, 300).c_str());
        if (callback) callback(*this, r);
    }
    completed_.insert(completed_.begin(), std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));
}

}  // namespace engine
