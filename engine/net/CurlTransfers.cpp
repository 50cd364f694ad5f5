/*
 * Runs HTTP GETs on one curl multi handle. start() pairs an easy handle with a heap-allocated
 * Transfer and files it under its id. perform() lets curl move the data, during which onWrite()
 * passes body pieces to the sink; it then collects the finished transfers, removes them and only
 * afterwards calls their done callbacks. The easy handle points into its Transfer, so the two are
 * always released together, handle first.
 */
#include "engine/net/CurlTransfers.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>
#include <string_view>
#include <vector>

namespace engine {

namespace {
void globalInit() {
    // curl's global set-up must come before its other calls, and several CurlTransfers may be
    // created, so it runs once per process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Stable wording without timings or addresses, so the log (part of the trace) repeats exactly.
std::string describeCode(CURLcode code, CURL* easy, const char* detail, std::size_t maxBytes) {
    switch (code) {
    // curl has one code for three time-outs: connecting, total time and low speed. The connect
    // time stays 0 when no connection was made.
    case CURLE_OPERATION_TIMEDOUT: {
        curl_off_t connected = 0;
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
        if (connected == 0) return "connect time-out";
        // Only the wording in the error buffer tells a slow transfer from one that ran out of
        // total time.
        if (std::string_view(detail).starts_with("Operation too slow")) return "too slow";
        return "time-out";
    }
    case CURLE_COULDNT_CONNECT: return "could not connect";
    case CURLE_COULDNT_RESOLVE_HOST: return "could not resolve host";
    case CURLE_COULDNT_RESOLVE_PROXY: return "could not resolve proxy";
    case CURLE_TOO_MANY_REDIRECTS: return "too many redirects";
    case CURLE_UNSUPPORTED_PROTOCOL: return "redirect to a refused scheme";
    case CURLE_PARTIAL_FILE: return "body cut short";
    // curl reports this from the announced length; the text matches the one onWrite() gives when
    // the body itself runs over.
    case CURLE_FILESIZE_EXCEEDED: return "body larger than " + std::to_string(maxBytes) + " bytes";
    case CURLE_GOT_NOTHING: return "empty reply";
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return "connection broken";
    case CURLE_WEIRD_SERVER_REPLY: return "malformed reply";
    default: return curl_easy_strerror(code);
    }
}

// Rounds up, so 0.0004 s becomes 1 ms and not 0, which curl takes as "no limit set". Zero and
// negative seconds do give 0.
long millis(double seconds) { return seconds <= 0 ? 0 : static_cast<long>(std::ceil(seconds * 1000.0)); }
}  // namespace

// curl keeps raw pointers to this record and its error buffer, so it must not move while the
// handle lives; the unique_ptr in transfers_ keeps its address steady.
struct CurlTransfers::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    Sink sink;
    Done done;
    std::size_t maxBytes = 0;
    std::size_t received = 0;
    std::string abortReason;  // set when we stopped the body ourselves
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

CurlTransfers::CurlTransfers() {
    globalInit();
    multi_ = curl_multi_init();
}

CurlTransfers::~CurlTransfers() {
    for (auto& [id, t] : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Called by curl from inside perform(). Returning n means the piece was taken.
std::size_t CurlTransfers::onWrite(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before the sink sees the piece. With a cap of 10 and 8 received, 2 more bytes pass
    // and 3 abort.
    if (t->received + n > t->maxBytes) {
        t->abortReason = "body larger than " + std::to_string(t->maxBytes) + " bytes";
        return 0;  // anything short of n makes curl stop with a write error
    }
    t->received += n;
    // The sink writes its error straight into abortReason, which perform() reports later. Without
    // a sink the body is counted and dropped.
    if (t->sink && !t->sink(std::string_view(data, n), t->abortReason)) {
        if (t->abortReason.empty()) t->abortReason = "body could not be stored";
        return 0;
    }
    return n;
}

std::uint64_t CurlTransfers::start(const std::string& url, const TransferLimits& limits, Sink sink, Done done) {
    if (!multi_) return 0;
    CURL* easy = curl_easy_init();
    if (!easy) return 0;
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->easy = easy;
    t->sink = std::move(sink);
    t->done = std::move(done);
    t->maxBytes = limits.maxBodyBytes;

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millis(limits.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis(limits.totalTimeout));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedLimit);
    // Whole seconds, rounded up: 2.5 becomes 3. The floor of 1 matters because 0 would switch the
    // low-speed check off.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, static_cast<long>(std::ceil(limits.lowSpeedTime))));
    // Stops early when the server announces too long a body; onWrite() catches those that announce
    // no length.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    // The same plain product name for every player: nothing that tells one device from another.
    // Cookies stay off (no cookie file is ever set) and no referer is sent on redirects.
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "FawnCare");
    curl_easy_setopt(easy, CURLOPT_AUTOREFERER, 0L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfers::onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    // Lets perform() find the Transfer again from the bare easy handle in a curl message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());

    // On failure the Transfer is freed on return, after its handle, and the id is not used again.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return 0;
    }
    const std::uint64_t id = t->id;
    transfers_.emplace(id, std::move(t));
    return id;
}

// The order matters: the handle leaves the multi handle, is cleaned up, and only then is the
// Transfer it points to freed. Unknown ids are ignored.
void CurlTransfers::remove(std::uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers_.erase(it);
}

void CurlTransfers::cancel(std::uint64_t id) { remove(id); }

void CurlTransfers::wait(std::chrono::milliseconds most) {
    // With nothing active there is nothing to wait for, so it returns at once instead of sleeping
    // for the full time.
    if (!multi_ || transfers_.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(most.count()), nullptr);
}

void CurlTransfers::perform() {
    if (!multi_ || transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);

    // Collect first: a done callback may start or cancel transfers.
    struct Finished {
        std::uint64_t id;
        TransferOutcome outcome;
        Done done;
    };
    // Entries own their outcome and callback, so they stay valid once the transfers are gone.
    std::vector<Finished> finished;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        TransferOutcome out;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &out.status);
        const CURLcode code = msg->data.result;
        // Any full answer counts as completed here, a 404 too; judging the status is left to the
        // caller.
        if (code == CURLE_OK) {
            out.completed = true;
        } else if (!t->abortReason.empty()) {
            // Our own reason comes first, since curl would only report a write error for a body we
            // stopped.
            out.error = t->abortReason;
        } else {
            out.error = describeCode(code, t->easy, t->errorBuffer, t->maxBytes);
        }
        finished.push_back({t->id, std::move(out), std::move(t->done)});
    }
    // All finished handles go before the first callback runs, so activeCount() no longer includes
    // them and callbacks can change transfers_ freely.
    for (auto& f : finished) remove(f.id);
    for (auto& f : finished)
        if (f.done) f.done(f.id, f.outcome);
}

}  // namespace engine
