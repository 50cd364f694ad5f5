/*
 * Answers GET requests with files from a root folder, or with a deliberate fault for testing how a
 * client copes. The fault comes from the request's `fault` parameter or else from the server's
 * default. Faults that need no file are answered first; the rest read the file, so a missing one
 * gives 404 whatever was asked. Slow, shortened and oversized bodies are produced by callbacks
 * that httplib runs after the handler has returned, so their data is held by shared pointers and
 * the server state must outlive the replies. Long waits sleep in short ticks and watch `stopping`,
 * so that shutdown is not held up.
 */
#include "FeedFaults.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

namespace feed {

namespace fs = std::filesystem;

namespace {

// 9 MiB, that is 9437184 bytes.
constexpr std::size_t kDefaultOversize = std::size_t{9} << 20;
// The step in which waiting replies sleep, and so about the longest they take to notice
// `stopping`.
constexpr auto kTick = std::chrono::milliseconds(50);

// The match is case-sensitive: ".JPG" falls through to the generic type.
std::string contentType(const std::string& path) {
    const std::string ext = fs::path(path).extension().string();
    if (ext == ".xml") return "application/xml";
    if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".png") return "image/png";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// The file under the root for a request path, refusing anything that climbs out of it.
std::optional<std::string> readFile(const ServerState& state, const std::string& requestPath) {
    // Drops the leading slash; joined to the root as an absolute path, it would replace the root.
    const fs::path rel = fs::path(requestPath).relative_path();
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    const fs::path full = fs::path(state.root) / rel;
    std::error_code ec;
    // With the error_code a path that cannot be examined counts as missing and does not throw.
    // Folders are refused too, so there are no listings.
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string body = ss.str();
    const std::string ext = full.extension().string();
    // Only these two types have the placeholder filled in; other files go out byte for byte.
    if (ext == ".xml" || ext == ".html") {
        // Puts the server's base address in place of each placeholder, which is 8 characters long.
        // The search goes on after the inserted text, so a base that contained the placeholder
        // could not loop for ever.
        for (std::size_t at = body.find("{{BASE}}"); at != std::string::npos; at = body.find("{{BASE}}", at))
            body.replace(at, 8, state.base), at += state.base.size();
    }
    return body;
}

// A missing, non-numeric or too large value gives `fallback`. Parsing stops at the first
// non-digit, so "12abc" counts as 12.
std::size_t paramSize(const httplib::Request& req, const char* key, std::size_t fallback) {
    if (!req.has_param(key)) return fallback;
    try {
        return static_cast<std::size_t>(std::stoull(req.get_param_value(key)));
    } catch (...) {
        return fallback;
    }
}

std::string percentEncode(const std::string& s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would be invalid for isalnum and would give a negative
    // index into kHex. A slash, 0x2F, becomes %2F.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Each answer lowers `hops` by one and points back at the same path; the last one leads to `to`,
// or to the plain path without it. With hops=3 the client meets three redirects: to hops=2, to
// hops=1, then to the target. A value of 0 counts as 1.
void redirect(const httplib::Request& req, httplib::Response& res) {
    const std::size_t hops = std::max<std::size_t>(1, paramSize(req, "hops", 1));
    std::string location;
    if (hops > 1) {
        location = req.path + "?fault=redirect&hops=" + std::to_string(hops - 1);
        // Encoded again because the parameter arrives decoded, and an "&" in the target would
        // otherwise split the query.
        if (req.has_param("to")) location += "&to=" + percentEncode(req.get_param_value("to"));
    } else if (req.has_param("to")) {
        location = req.get_param_value("to");
    } else {
        location = req.path;
    }
    res.status = 302;
    res.set_header("Location", location);
    res.set_content("redirect\n", "text/plain");
}

// Holds the request without answering until the server stops, or for 12000 ticks of 50 ms, which
// is ten minutes. Only then does the 503 go out.
void hang(ServerState& state, httplib::Response& res) {
    // Bounded all the same: a forgotten server must not hold a thread for ever.
    for (int i = 0; i < 20 * 600 && !state.stopping; ++i) std::this_thread::sleep_for(kTick);
    res.status = 503;
    res.set_content("stopped\n", "text/plain");
}

void slow(ServerState& state, const httplib::Request& req, httplib::Response& res, std::string body) {
    // Bytes per second: 20 gives 2 bytes every 100 ms. A piece is at least one byte, so rates
    // below 10 all come out at about 10.
    const std::size_t rate = std::max<std::size_t>(1, paramSize(req, "rate", 20));
    // The callback outlives this call, so it shares ownership of the body.
    auto shared = std::make_shared<std::string>(std::move(body));
    const std::size_t size = shared->size();
    res.set_content_provider(size, contentType(req.path),
                             [&state, shared, rate](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 // A tenth of the rate every tenth of a second.
                                 const std::size_t piece = std::max<std::size_t>(1, rate / 10);
                                 // Two ticks make the tenth of a second, with a look at `stopping`
                                 // before each; returning false ends the transfer.
                                 for (int i = 0; i < 2; ++i) {
                                     if (state.stopping) return false;
                                     std::this_thread::sleep_for(kTick);
                                 }
                                 const std::size_t n = std::min(piece, shared->size() - offset);
                                 return sink.write(shared->data() + offset, n);
                             });
}

void cutShort(const httplib::Request& req, httplib::Response& res, std::string body) {
    auto shared = std::make_shared<std::string>(std::move(body));
    const std::size_t size = shared->size();
    res.set_content_provider(size, contentType(req.path),
                             [shared](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 // The full size has been announced, but only the first half is
                                 // sent: of 1001 bytes the client gets 500, then the connection
                                 // closes. The client can tell by the length that the body is
                                 // incomplete.
                                 const std::size_t half = shared->size() / 2;
                                 if (offset >= half) return false;  // closes the connection
                                 return sink.write(shared->data() + offset, half - offset);
                             });
}

void oversize(const httplib::Request& req, httplib::Response& res) {
    const std::size_t size = paramSize(req, "size", kDefaultOversize);
    // One block is sent again and again, so a huge reply does not need its size in memory.
    auto block = std::make_shared<std::string>(64 * 1024, 'A');
    if (req.has_param("chunked") && req.get_param_value("chunked") == "1") {
        // A chunked reply announces no length, so the client has to count for itself, and this
        // counter decides when to end. It is shared because the callback is called repeatedly and
        // cannot change its own captured copies.
        auto sent = std::make_shared<std::size_t>(0);
        res.set_chunked_content_provider("application/octet-stream",
                                         [block, sent, size](std::size_t, httplib::DataSink& sink) {
                                             if (*sent >= size) {
                                                 sink.done();
                                                 return true;
                                             }
                                             // The last piece is cut to fit: a size of 100000 goes
                                             // out as 65536 and then 34464.
                                             const std::size_t n = std::min(block->size(), size - *sent);
                                             *sent += n;
                                             return sink.write(block->data(), n);
                                         });
        return;
    }
    // Here the length is announced, so a client can refuse the reply from its headers alone.
    res.set_content_provider(size, "application/octet-stream",
                             [block, size](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 const std::size_t n = std::min(block->size(), size - offset);
                                 return sink.write(block->data(), n);
                             });
}

void garbage(const httplib::Request& req, httplib::Response& res) {
    std::string body(4096, '\0');
    // The seed must not be zero: shifts and exclusive-ors would then give nothing but zeros.
    std::uint32_t x = 0x2545F491u;  // fixed seed: the same junk every time
    for (char& c : body) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xFF);
    }
    body[0] = '\0';  // starts with a zero byte, as broken servers do
    res.set_content(body, contentType(req.path));
}

}  // namespace

void handleGet(ServerState& state, const httplib::Request& req, httplib::Response& res) {
    // A parameter in the request wins over the default, so fault=none fetches the plain file even
    // when the server has a default fault.
    const std::string fault = req.has_param("fault") ? req.get_param_value("fault") : state.defaultFault;
    if (fault == "500") {
        res.status = 500;
        res.set_content("<error>server fault</error>\n", "application/xml");
        return;
    }
    if (fault == "hang") return hang(state, res);
    if (fault == "echo") {
        // What the client sent, and a cookie it must not send back.
        std::string body;
        // Header names may repeat, and each occurrence gets its own line.
        for (const auto& [name, value] : req.headers) body += name + ": " + value + "\n";
        res.set_header("Set-Cookie", "visitor=12345; Path=/");
        res.set_content(body, "text/plain");
        return;
    }
    if (fault == "redirect") return redirect(req, res);
    if (fault == "oversize") return oversize(req, res);
    if (fault == "garbage") return garbage(req, res);

    std::optional<std::string> body = readFile(state, req.path);
    if (!body) {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
        return;
    }
    if (fault == "slow") return slow(state, req, res, std::move(*body));
    if (fault == "short") return cutShort(req, res, std::move(*body));
    // Unlike "short", the announced length matches what is sent, so only the content shows that
    // something is missing.
    if (fault == "half") {  // a well-formed answer, but of a file cut in half
        res.set_content(body->substr(0, body->size() / 2), contentType(req.path));
        return;
    }
    // An unknown name is an error, so a misspelt fault cannot pass for a normal answer. It is
    // checked after the file, so a missing file still gives 404.
    if (!fault.empty() && fault != "none") {
        res.status = 400;
        res.set_content("unknown fault " + fault + "\n", "text/plain");
        return;
    }
    res.set_content(*body, contentType(req.path));
}

}  // namespace feed
