// The web view fetching its own page through the real HTTP client, against the local feed
// server and an address where nothing listens.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/WebView.h"
#include "tests/support/FeedServer.h"
#include "tests/support/TestEngine.h"

using engine::WebView;
using testing_support::FeedServer;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

constexpr const char* kUnreachable = "http://127.0.0.1:9/privacy-mobile.html";  // nothing listens

TestEngineOptions gameOptions() { return testing_support::gameServicesOptions(); }

// A running scene with one web view in it.
struct LoadScene {
    TestEngine t{gameOptions()};
    engine::Node* layer = nullptr;
    WebView* view = nullptr;
    explicit LoadScene(engine::Size size = {800, 400}) {
        auto scene = engine::Scene::create();
        layer = scene->addChild(engine::Layer::create(), 0, "layer");
        auto v = WebView::create();
        v->setContentSize(size);
        v->setPosition({480, 320});
        view = layer->addChild(std::move(v), 0, "web");
        t.engine().director().runWithScene(std::move(scene));
        t.frames(1);
    }
};

}  // namespace

TEST(UiWebViewLoad, FetchesAndShowsThePageAsText) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    LoadScene s({300, 200});  // small enough for the sample page to need scrolling
    const std::string url = server.url("/privacy-mobile.html");
    s.view->loadUrl(url);
    EXPECT_TRUE(s.view->isLoading());
    EXPECT_EQ(s.view->getUrl(), url);
    EXPECT_TRUE(s.view->getBodyText().empty()) << "only the address while loading";
    EXPECT_FALSE(s.view->isOffline());

    s.t.frames(1);
    EXPECT_FALSE(s.view->isLoading());
    EXPECT_FALSE(s.view->isOffline());
    EXPECT_EQ(s.view->getUrl(), url);
    const std::string& text = s.view->getPageText();
    EXPECT_TRUE(text.starts_with("Privacy\n\nFawn Care is made for young children.")) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("Write to us & we will answer.")) << "entities decoded";
    EXPECT_EQ(text.find('<'), std::string::npos) << "tags stripped";
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("font-family")));
    ASSERT_EQ(s.t.eventsOf("http").size(), 1u);

    // The fetched page scrolls by dragging like any other text.
    const float max = s.view->getMaxScrollOffset();
    ASSERT_GT(max, 30.f);
    EXPECT_TRUE(s.t.down({480, 300}));
    s.t.move({480, 330});
    EXPECT_FLOAT_EQ(s.view->getScrollOffset(), 30.f);
    s.t.move({480, 330 + max + 100});
    EXPECT_FLOAT_EQ(s.view->getScrollOffset(), max);
    s.t.up({480, 330});
}

TEST(UiWebViewLoad, FailuresShowTheAddressAndTheOfflineLine) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    struct Case {
        std::string url;
        bool fetched;  // an http request goes out
    };
    const Case cases[] = {
        {kUnreachable, true},
        {server.url("/privacy-mobile.html?fault=500"), true},
        {server.url("/no-such-page.html"), true},
        {"file:///etc/passwd", false},
        {"market://details?id=org.fawncare.game", false},
        {"javascript:alert(1)", false},
        {"127.0.0.1/privacy-mobile.html", false},
        {"", false},
    };
    LoadScene s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        s.t.clearEvents();
        s.view->loadUrl(c.url);
        s.t.frames(1);
        EXPECT_FALSE(s.view->isLoading());
        EXPECT_TRUE(s.view->isOffline());
        EXPECT_EQ(s.view->getUrl(), c.url);
        EXPECT_EQ(s.view->getBodyText(), WebView::kOfflineText);
        EXPECT_TRUE(s.view->getPageText().empty());
        EXPECT_EQ(s.t.eventsOf("http").size(), c.fetched ? 1u : 0u);
    }
    // A good page afterwards shows again.
    s.view->loadUrl(server.url("/privacy-mobile.html"));
    s.t.frames(1);
    EXPECT_FALSE(s.view->isOffline());
    EXPECT_TRUE(s.view->getPageText().starts_with("Privacy"));
}

TEST(UiWebViewLoad, ANewAddressOrHandedTextReplacesTheLoadInFlight) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    LoadScene s;
    s.view->loadUrl(kUnreachable);
    s.view->loadUrl(server.url("/privacy-mobile.html"));
    s.t.frames(1);
    EXPECT_FALSE(s.view->isOffline()) << "the first, failed load was dropped";
    EXPECT_TRUE(s.view->getPageText().starts_with("Privacy"));

    s.view->loadUrl(server.url("/privacy-mobile.html"));
    s.view->setPageText("handed over");
    EXPECT_FALSE(s.view->isLoading());
    s.t.frames(2);
    EXPECT_EQ(s.view->getPageText(), "handed over");
}

TEST(UiWebViewLoad, AViewDestroyedWhileLoadingIsNeverCalledBack) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    const std::string slow = server.url("/privacy-mobile.html?fault=slow&rate=4000");
    {
        // Gone while the page is still coming.
        LoadScene s;
        s.view->loadUrl(slow);
        s.layer->releaseChild(s.view).reset();
        s.t.frames(3);
        EXPECT_EQ(s.t.eventsOf("http-done").size(), 0u) << "cancelled, not delivered";
    }
    {
        // Gone when the page has arrived and waits for the next frame to be delivered.
        LoadScene s;
        s.view->loadUrl(server.url("/privacy-mobile.html"));
        ASSERT_TRUE(testing_support::waitForPendingWork(s.t.engine()));
        s.layer->releaseChild(s.view).reset();
        s.t.frames(2);
        EXPECT_EQ(s.t.eventsOf("http-done").size(), 0u);
    }
    {
        // Removed from the running scene: it lives to the end of the next frame, in which the
        // page may still reach it, and goes after that.
        LoadScene s;
        s.view->loadUrl(slow);
        s.view->removeFromParent();
        s.t.frames(3);
        EXPECT_EQ(s.layer->getChildrenCount(), 0u);
    }
    {
        // Detached and still loading when the engine shuts down, destroyed after it.
        std::unique_ptr<engine::Node> kept;
        {
            LoadScene s;
            s.view->loadUrl(slow);
            kept = s.layer->releaseChild(s.view);
        }
        kept.reset();
    }
    {
        // Its client replaced (and so destroyed) while it loads.
        LoadScene s;
        s.view->loadUrl(slow);
        s.t.engine().setService<engine::HttpClient>(std::make_unique<engine::CurlHttpClient>());
        s.t.frames(2);
        EXPECT_TRUE(s.view->getBodyText().empty());
        s.view->loadUrl(server.url("/privacy-mobile.html"));
        s.t.frames(1);
        EXPECT_TRUE(s.view->getPageText().starts_with("Privacy")) << "the new client fetches";
    }
}
