#include "engine/net/WebUrl.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {
struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct StrFree {
    void operator()(char* s) const { curl_free(s); }
};
}  // namespace

std::string checkWebUrl(std::string_view url) {
    if (url.empty()) return "empty address";
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return "address holds a blank, control or non-ASCII character";

    // curl reads "http:/host" and "http:host" as if the slashes were there; we do not guess.
    const auto colon = url.find(':');
    if (colon != std::string_view::npos && (url.substr(colon + 1, 2) != "//" || url.substr(colon + 3, 1) == "/"))
        return "address has no host";

    std::unique_ptr<CURLU, UrlFree> u(curl_url());
    if (!u) return "out of memory";
    const std::string text(url);
    // Flags 0: no scheme guessing, and schemes curl does not know are refused outright.
    if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return "malformed address";

    char* raw = nullptr;
    if (curl_url_get(u.get(), CURLUPART_SCHEME, &raw, 0) != CURLUE_OK) return "address has no scheme";
    std::unique_ptr<char, StrFree> scheme(raw);
    const std::string_view s(scheme.get());
    if (s != "http" && s != "https") return "only http and https addresses are fetched";

    raw = nullptr;
    if (curl_url_get(u.get(), CURLUPART_HOST, &raw, 0) != CURLUE_OK) return "address has no host";
    std::unique_ptr<char, StrFree> host(raw);
    if (!host || !*host) return "address has no host";
    return {};
}

}  // namespace engine
