// The HTTP client against the sample feed server over loopback: success, every fault mode,
// the time-outs, the body cap, the redirect rules and what requests carry.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Director.h"
#include "engine/net/CurlHttpClient.h"
#include "tests/support/FeedServer.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FeedServer;
using testing_support::TestEngine;

namespace {

// Short enough for tests; each case lowers only the limit it is about.
TransferLimits quickLimits() {
    // Limits not set here keep their defaults, among them the body cap of 1048576 bytes that
    // FaultModes relies on.
    TransferLimits l;
    l.connectTimeout = 2.0;
    l.totalTimeout = 10.0;
    l.lowSpeedTime = 10.0;
    return l;
}

// One server process serves the whole suite, while each test gets a new engine and client, so
// limits, pending requests and traced events do not carry over.
class NetHttpClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new FeedServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server_->started()) << "feed-server did not start: " << FeedServer::binaryPath();
        auto c = std::make_unique<CurlHttpClient>();
        // The engine owns the client after the next line; this pointer is borrowed for the length
        // of the test.
        client_ = c.get();
        t_.engine().setService<HttpClient>(std::move(c));
        client_->setLimits(quickLimits());
    }

    // Sends one request and runs frames until its callback ran (bounded).
    HttpResponse get(const std::string& url, const std::string& tag = "t") {
        std::optional<HttpResponse> got;
        int calls = 0;
        // The callback writes to locals of get() by reference, so it must not run after get() has
        // returned.
        client_->send({url, tag, [&](HttpClient&, const HttpResponse& r) {
                           got = r;
                           ++calls;
                       }});
        // Each round waits for the transfer and then steps one frame, because responses are
        // delivered only in a frame. Three rounds keep a lost callback from hanging the test.
        for (int frame = 0; frame < 3 && !got; ++frame) {
            EXPECT_TRUE(testing_support::waitForPendingWork(t_.engine()));
            t_.frames(1);
        }
        // Catches a callback that ran twice as well as one that never ran. In the latter case an
        // empty response is returned, so the caller's own checks fail instead of reading an empty
        // optional.
        EXPECT_EQ(calls, 1);
        return got.value_or(HttpResponse{});
    }

    static FeedServer* server_;
    TestEngine t_;
    CurlHttpClient* client_ = nullptr;
};
FeedServer* NetHttpClient::server_ = nullptr;

TEST_F(NetHttpClient, DeliversTheFeedAtTheNextFrameWithTrace) {
    const std::string url = server_->url("/mobileGameAd.xml");
    std::optional<HttpResponse> got;
    client_->send({url, "Get Response", [&](HttpClient& c, const HttpResponse& r) {
                       EXPECT_EQ(&c, client_);
                       got = r;
                   }});
    ASSERT_TRUE(client_->hasPendingWork());
    // Finishing a transfer and delivering it are separate steps: this wait completes the transfer,
    // and the callback runs only in the frame after it.
    ASSERT_TRUE(testing_support::waitForPendingWork(t_.engine()));
    EXPECT_FALSE(got) << "progress() must not deliver";
    t_.frames(1);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->succeeded);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->tag, "Get Response");
    EXPECT_EQ(got->url, url);
    EXPECT_THAT(got->body, ::testing::HasSubstr("<name>Bunny Bath Time</name>"));
    // The picture links in the feed carry the address of the running server, including its port.
    EXPECT_THAT(got->body, ::testing::HasSubstr(server_->base() + "/promo/banner0-portrait.jpg"));

    auto sent = t_.eventsOf("http");
    auto done = t_.eventsOf("http-done");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(sent[0].str("url"), url);
    EXPECT_EQ(done[0].str("url"), url);
    EXPECT_TRUE(done[0].flag("ok"));
    EXPECT_EQ(done[0].num("status"), 200);
    // The whole dump is compared, so a new, missing or reordered field fails here.
    EXPECT_EQ(done[0].fields.dump(), R"({"url":")" + url + R"(","ok":true,"status":200})");
}

TEST_F(NetHttpClient, FaultModes) {
    struct Case {
        const char* query;
        bool ok;
        long status;
        const char* error;  // part of the error message; "" for none
    };
    // The cap of 1048576 bytes is inclusive, and one byte more fails even if the reply is chunked
    // and announces no length. A transfer that breaks off after its headers keeps the status
    // already received, hence 200 together with a failure. Three redirects are followed; with a
    // fourth the request fails and reports the 302 of the reply it stopped at.
    const Case cases[] = {
        {"?fault=500", false, 500, "HTTP status 500"},
        {"?fault=short", false, 200, "cut short"},
        {"?fault=oversize", false, 200, "larger than 1048576"},
        {"?fault=oversize&chunked=1", false, 200, "larger than 1048576"},
        {"?fault=oversize&size=1048576", true, 200, ""},
        {"?fault=oversize&size=1048577&chunked=1", false, 200, "larger than"},
        {"?fault=garbage", true, 200, ""},
        {"?fault=redirect&hops=3", true, 200, ""},
        {"?fault=redirect&hops=4", false, 302, "too many redirects"},
        {"-missing.xml", false, 404, "HTTP status 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // The text is appended directly to the file name, so "-missing.xml" asks for
        // /mobileGameAd.xml-missing.xml, which gives the 404.
        HttpResponse r = get(server_->url(std::string("/mobileGameAd.xml") + c.query));
        EXPECT_EQ(r.succeeded, c.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_THAT(r.error, ::testing::HasSubstr(c.error)) << r.error;
        // An empty expected string is contained in any message, so success needs this separate
        // check that there is no error text.
        if (c.ok) {
            EXPECT_TRUE(r.error.empty());
        }
    }
    // Garbage is delivered verbatim, zero bytes included: it is the reader's job to cope.
    HttpResponse junk = get(server_->url("/mobileGameAd.xml?fault=garbage"));
    // The length is checked through the string itself: with a zero as first byte, the body would
    // look empty if read as a C string.
    EXPECT_EQ(junk.body.size(), 4096u);
    EXPECT_EQ(junk.body[0], '\0');
}

TEST_F(NetHttpClient, RedirectsGoOnlyToHttpAndHttps) {
    const std::string good = server_->url("/mobileGameAd2.xml");
    struct Case {
        std::string to;
        bool ok;
    };
    // The scheme of a redirect target is checked like that of a first address. The good target is
    // a different feed, so its <image> element shows that the redirect was followed.
    const Case cases[] = {
        {good, true},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/mobileGameAd.xml", false},
        {"gopher://127.0.0.1/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        HttpResponse r = get(server_->url("/mobileGameAd.xml?fault=redirect&to=" + c.to));
        EXPECT_EQ(r.succeeded, c.ok) << r.error;
        if (c.ok) {
            EXPECT_THAT(r.body, ::testing::HasSubstr("<image>"));
        } else {
            EXPECT_EQ(r.error, "redirect to a refused scheme");
            // No part of the redirect reply is passed on when its target is refused.
            EXPECT_TRUE(r.body.empty());
        }
    }
}

TEST_F(NetHttpClient, OverallTimeOut) {
    TransferLimits l = quickLimits();
    // Well below the low-speed time of 10 seconds, so the overall limit is the one that fires.
    l.totalTimeout = 1.0;
    client_->setLimits(l);
    HttpResponse r = get(server_->url("/mobileGameAd.xml?fault=hang"));
    EXPECT_FALSE(r.succeeded);
    // The server never answered, so there is no HTTP status to report.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error, "time-out");
}

TEST_F(NetHttpClient, LowSpeedAbort) {
    TransferLimits l = quickLimits();
    l.lowSpeedTime = 1.0;  // 20 bytes/s from the server, below the 100 bytes/s limit
    client_->setLimits(l);
    HttpResponse r = get(server_->url("/mobileGameAd.xml?fault=slow&rate=20"));
    // The overall limit is still 10 seconds, so this failure comes from the speed rule alone, as
    // its message confirms.
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.error, "too slow");
}

TEST_F(NetHttpClient, ConnectTimeOut) {
    // A listener with a full backlog: the kernel drops further connection attempts.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    // The socket was bound with port 0, which lets the kernel choose a free one; getsockname reads
    // back which it was.
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    int fillers[2];
    // These connections fill the queue of a listener that never accepts. They are non-blocking so
    // that connect() returns at once even when there is no room, and they stay open until the
    // request has failed, since closing them could free a place.
    for (int& f : fillers) {
        f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(f, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    ::usleep(100 * 1000);

    // Changes only the connect limit; the overall one stays at 10 seconds, and the two give
    // different messages.
    client_->setConnectTimeout(0.5);
    EXPECT_DOUBLE_EQ(client_->getConnectTimeout(), 0.5);
    HttpResponse r = get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/mobileGameAd.xml");
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error, "connect time-out");
    for (int f : fillers) ::close(f);
    ::close(listener);
}

TEST_F(NetHttpClient, RefusedAddressesFailWithoutNetwork) {
    const std::string hostPort = "127.0.0.1:" + std::to_string(server_->port());
    // The client neither adds a missing scheme nor repairs an address. A space is refused, and so
    // is a line break, which would start a new header line if it were sent.
    const std::string cases[] = {
        "",
        hostPort + "/mobileGameAd.xml",  // no scheme: nothing is guessed
        "ftp://" + hostPort + "/mobileGameAd.xml",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "http://",
        "http://" + hostPort + "/mobile GameAd.xml",
        "http://" + hostPort + "/mobileGameAd.xml\r\nX-Injected: 1",
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        bool called = false;
        HttpResponse got;
        client_->send({url, "x", [&](HttpClient&, const HttpResponse& r) {
                           called = true;
                           got = r;
                       }});
        EXPECT_FALSE(called) << "never from inside send()";
        // A refused request never becomes a transfer, so there is nothing to wait for and a single
        // frame delivers the failure.
        EXPECT_FALSE(client_->hasPendingWork());
        t_.frames(1);
        ASSERT_TRUE(called);
        EXPECT_FALSE(got.succeeded);
        EXPECT_EQ(got.status, 0);
        EXPECT_THAT(got.error, ::testing::HasSubstr("refused")) << got.error;
    }
    // Refused requests are traced as done too, one event for each case.
    EXPECT_EQ(t_.eventsOf("http-done").size(), std::size(cases));
}

TEST_F(NetHttpClient, SendsNoCookiesAndNoIdentifiers) {
    HttpResponse first = get(server_->url("/?fault=echo"));
    // Sent twice because a cookie set by the first reply could come back only with a later
    // request. The echo reply holds the request headers, so the body shows what was sent.
    HttpResponse second = get(server_->url("/?fault=echo"));
    ASSERT_TRUE(first.succeeded);
    ASSERT_TRUE(second.succeeded);
    EXPECT_THAT(second.body, ::testing::Not(::testing::HasSubstr("Cookie"))) << second.body;
    // The newline belongs to the check: nothing, such as a version, may follow the name.
    EXPECT_THAT(second.body, ::testing::HasSubstr("User-Agent: FawnCare\n")) << second.body;
    EXPECT_THAT(second.body, ::testing::Not(::testing::HasSubstr("Referer")));
}

TEST_F(NetHttpClient, CancelledRequestIsNeverDelivered) {
    bool called = false;
    HttpRequestId id = client_->send({server_->url("/mobileGameAd.xml"), "x", [&](HttpClient&, const HttpResponse&) {
                                          called = true;
                                      }});
    client_->cancel(id);
    // Cancelling takes effect at once, without a frame or a further progress() call.
    EXPECT_FALSE(client_->hasPendingWork());
    // Cancelled after it finished but before delivery: still never delivered.
    HttpRequestId late = client_->send({server_->url("/mobileGameAd.xml"), "y", [&](HttpClient&, const HttpResponse&) {
                                            called = true;
                                        }});
    ASSERT_TRUE(testing_support::waitForPendingWork(t_.engine()));
    // By now the response is complete and waits for the next frame, so cancel() must drop it from
    // that queue as well.
    client_->cancel(late);
    t_.frames(2);
    EXPECT_FALSE(called);
    // Cancelled requests leave no completion in the trace either.
    EXPECT_TRUE(t_.eventsOf("http-done").empty());
}

TEST_F(NetHttpClient, RequestFromACallbackLandsOnALaterFrame) {
    // Holds the number of the frame in which each callback ran, the outer one first.
    std::vector<std::uint64_t> frames;
    client_->send({server_->url("/mobileGameAd.xml"), "a", [&](HttpClient& c, const HttpResponse&) {
                       frames.push_back(t_.engine().director().getFrameCount());
                       // Sent from within the delivery of "a". Its response must not join the
                       // frame being processed, however quickly it arrives.
                       c.send({server_->url("/mobileGameAd2.xml"), "b", [&](HttpClient&, const HttpResponse& r) {
                                   EXPECT_TRUE(r.succeeded);
                                   frames.push_back(t_.engine().director().getFrameCount());
                               }});
                   }});
    // The first round delivers "a" and the second delivers "b"; the third is spare. If "a" comes
    // in frame n, "b" must come in n + 1.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(testing_support::waitForPendingWork(t_.engine()));
        t_.frames(1);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(NetHttpClient, CompletionsOfAFrameComeInRequestOrder) {
    std::vector<std::string> order;
    auto keep = [&](HttpClient&, const HttpResponse& r) { order.push_back(r.tag); };
    // Limited to 5000 bytes per second so that it ends after the second request. Both are complete
    // before the one frame stepped, so the order seen is the order of sending and not that of
    // finishing.
    client_->send({server_->url("/mobileGameAd.xml?fault=slow&rate=5000"), "slow first", keep});
    client_->send({server_->url("/mobileGameAd2.xml"), "fast second", keep});
    ASSERT_TRUE(testing_support::waitForPendingWork(t_.engine()));
    t_.frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"slow first", "fast second"}));
}

TEST(NetFeedServer, FaultForEveryRequestFromTheCommandLine) {
    // The second option makes the server answer with this fault whenever a request names none of
    // its own.
    FeedServer server({{}, "500"});
    ASSERT_TRUE(server.started());
    TestEngine t;
    auto owned = std::make_unique<CurlHttpClient>();
    // The reference stays valid after the move, because moving the unique_ptr hands over ownership
    // and leaves the client where it is.
    HttpClient& client = *owned;
    t.engine().setService<HttpClient>(std::move(owned));
    std::vector<long> statuses;
    for (const char* path : {"/mobileGameAd.xml", "/mobileGameAd2.xml", "/mobileGameAd.xml?fault=none"})
        client.send({server.url(path), "", [&](HttpClient&, const HttpResponse& r) { statuses.push_back(r.status); }});
    ASSERT_TRUE(testing_support::waitForPendingWork(t.engine()));
    t.frames(1);
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, (std::vector<long>{200, 500, 500}));  // a query's fault wins over the flag
}

}  // namespace
