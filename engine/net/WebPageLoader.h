#pragma once
// Fetches a page with the HTTP client and hands its plain text (HtmlText.h) to a callback, on
// the main thread at a frame boundary. Any failure, offline included, is (false, "").

#include <functional>
#include <string>

#include "engine/net/HttpClient.h"

namespace engine {

class WebPageLoader {
public:
    using Callback = std::function<void(bool ok, const std::string& text)>;

    // `client` is an observer that must outlive the loader; nullptr means offline.
    explicit WebPageLoader(HttpClient* client);
    ~WebPageLoader();  // a load in flight is cancelled, its callback never runs
    WebPageLoader(const WebPageLoader&) = delete;
    WebPageLoader& operator=(const WebPageLoader&) = delete;

    // Replaces a load in flight. With no client the callback runs at once with (false, "").
    void load(const std::string& url, Callback callback);
    void cancel();
    // Drops the load without telling the client: for when the client is already gone.
    void forget() { request_ = 0; }
    bool isLoading() const { return request_ != 0; }

private:
    HttpClient* client_;
    HttpRequestId request_ = 0;
};

}  // namespace engine
