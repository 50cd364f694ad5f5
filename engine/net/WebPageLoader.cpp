/*
 * Keeps at most one page request going, with request_ as its handle and 0 for none.
 */
#include "engine/net/WebPageLoader.h"

#include "engine/net/HtmlText.h"

namespace engine {

WebPageLoader::WebPageLoader(HttpClient* client) : client_(client) {}

WebPageLoader::~WebPageLoader() { cancel(); }

void WebPageLoader::cancel() {
    if (client_ && request_) client_->cancel(request_);
    request_ = 0;
}

void WebPageLoader::load(const std::string& url, Callback callback) {
    cancel();
    if (!client_) {
        if (callback) callback(false, {});
        return;
    }
    HttpRequest request;
    request.url = url;
    request.tag = "web-page";
    request.callback = [this, callback = std::move(callback)](HttpClient&, const HttpResponse& r) {
        // Cleared first, so the callback can call load() again without cancelling anything.
        request_ = 0;
        if (!callback) return;
        if (r.succeeded) callback(true, htmlToText(r.body));
        else callback(false, {});
    };
    // send() never runs the callback itself, so this cannot overwrite the 0 set there.
    request_ = client_->send(std::move(request));
}

}  // namespace engine
