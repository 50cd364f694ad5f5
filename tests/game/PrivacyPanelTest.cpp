// game::pelnorPolicy over a stand-in main-menu layer: the page comes from the local feed
// server (or from nowhere), the cross closes the panel and writes "privacyload".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AppConfig.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/WebView.h"
#include "game/menus/pelnorPolicy.h"
#include "tests/support/FeedServer.h"
#include "tests/support/TestEngine.h"

using engine::Vec2;
using game::pelnorPolicy;
using testing_support::FeedServer;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

// Opens the policy panel over a layer that counts touches, then checks what it shows, what it
// fetches and how it closes. Creating the panel leaves it empty; showing it adds the pictures and,
// unless "privacyload" is already stored, a web view that requests the page. Running frames
// delivers the answer, or the failure that brings up the offline text. A tap on the cross removes
// the web view, hides the pictures and writes the flag, while the touch still travels on to the
// layer below. The privacy address has to be set before the panel is shown.
constexpr Vec2 kCross{926.2f, 45.63f};  // its box: 64 x 64 scaled 0.72, about +-23
// Serves twice: as the expected position of the web view and as the point to tap when a touch
// should hit the page.
constexpr Vec2 kPage{475.26f, 304.47f};
// A loopback address where no server is expected, so the failure needs no outside network.
constexpr const char* kUnreachable = "http://127.0.0.1:9/privacy-mobile.html";

// Without the game services there is neither an AppConfig nor an HTTP client. The settings store
// and the audio are then chosen here, because the panel still reads and writes "privacyload".
TestEngineOptions panelOptions(bool gameServices) {
    TestEngineOptions o;
    o.assetRoot = FAWNCARE_TEST_FIXTURES "/game/reward";
    o.gameServices = gameServices;
    if (!gameServices) {
        o.settings = testing_support::TestSettings::Memory;
        o.silentAudio = true;
    }
    return o;
}

// The main menu as the panel sees it: a layer below that claims and counts every touch.
struct MenuStage {
    explicit MenuStage(bool gameServices = true) : MenuStage(panelOptions(gameServices)) {}
    explicit MenuStage(TestEngineOptions options) : te(std::move(options)) {
        auto scene = engine::Scene::create();
        host = scene->addChild(engine::Layer::create(), 0, "MainMenu");
        auto listener = std::make_unique<engine::EventListenerTouchOneByOne>();
        // The listener keeps a pointer to this object, so a MenuStage must stay where it was built
        // and not be copied or moved. Claiming the touch makes tap() return true whenever nothing
        // above the layer has swallowed it.
        listener->onTouchBegan = [this](engine::Touch&) {
            ++menuTouches;
            return true;
        };
        te.engine().events().addEventListenerWithSceneGraphPriority(std::move(listener), host);
        te.engine().director().runWithScene(std::move(scene));
    }

    // Works only on a stage with the game services, as AppConfig is missing otherwise.
    void setPrivacyUrl(const std::string& url) { te.engine().service<engine::AppConfig>().privacyUrl = url; }
    engine::SettingsStore& settings() { return te.engine().service<engine::SettingsStore>(); }

    // Passes no menu, so nothing is disabled, and shows the panel at once. The host owns the
    // panel; a second call adds another and points the member at the new one.
    pelnorPolicy* open() {
        panel = host->addChild(pelnorPolicy::createpelnorPolicy(nullptr, host), 3);
        panel->showpolicyBg();
        return panel;
    }

    // Counts writes since the last clearEvents, which tells a repeated write of true from no write
    // at all; the stored value could not.
    std::vector<engine::TraceEvent> privacyloadWrites() const {
        std::vector<engine::TraceEvent> out;
        for (const auto& e : te.eventsOf("set"))
            if (e.str("key") == "privacyload") out.push_back(e);
        return out;
    }
    // Needs an opened panel. A missing picture counts as not shown, and the web view is left out
    // because it can be absent while the pictures are there.
    bool imagesShown() const {
        for (const char* name : {"backPenal", "white", "cross"})
            if (!panel->getChildByName(name) || !panel->getChildByName(name)->isVisible()) return false;
        return true;
    }

    // Declared first, so it is built before the scene needs it. The two pointers below own
    // nothing.
    TestEngine te;
    engine::Layer* host = nullptr;
    pelnorPolicy* panel = nullptr;
    int menuTouches = 0;
};

TEST(PrivacyPanel, ShowsThePrivacyPageFromTheServer) {
    // Declared before the stage, so the server outlives the engine that talks to it.
    FeedServer server;
    ASSERT_TRUE(server.started());
    MenuStage s;
    const std::string url = server.url("/privacy-mobile.html");
    s.setPrivacyUrl(url);
    auto menu = engine::Menu::create();
    pelnorPolicy* panel = s.host->addChild(pelnorPolicy::createpelnorPolicy(menu.get(), s.host), 3);
    s.panel = panel;
    // The menu handed over is switched off and hidden by the creation alone, before anything is
    // shown.
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(panel->getName(), "pelnorPolicy");
    EXPECT_EQ(panel->getChildrenCount(), 0u) << "empty until shown";

    panel->showpolicyBg();
    struct Part {
        const char* name;
        Vec2 at;
        int z;
    };
    // The cross has the highest order of the four parts, so the page cannot cover it.
    for (const Part& p : {Part{"backPenal", {480.f, 320.f}, 4}, Part{"white", {480.f, 320.f}, 0},
                          Part{"webView", kPage, 0}, Part{"cross", kCross, 8}}) {
        SCOPED_TRACE(p.name);
        engine::Node* node = panel->getChildByName(p.name);
        // Ends the test on a missing part, since the next lines use the pointer.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), p.at);
        EXPECT_EQ(node->getLocalZOrder(), p.z);
    }
    EXPECT_FLOAT_EQ(panel->getCross()->getScale(), 0.72f);
    engine::WebView* view = panel->getWebView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), (engine::Size{800.f, 400.f}));
    EXPECT_TRUE(view->getScalesPageToFit());
    EXPECT_EQ(view->getUrl(), url);

    // The address is set on the view as soon as it is shown, but the text arrives only with a
    // frame.
    s.te.frames(1);
    EXPECT_FALSE(view->isOffline());
    EXPECT_TRUE(view->getPageText().starts_with("Privacy\n\nFawn Care is made for young children."))
        << view->getPageText();
    auto requests = s.te.eventsOf("http");
    // Exactly one request: showing the panel must not load the page twice.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].str("url"), url);
    EXPECT_TRUE(s.te.eventsOf("url").empty()) << "the page is shown in the panel, no link is opened";
}

// The fixture's resources hold no copy of the policy: the view says it is offline.
TEST(PrivacyPanel, AnUnreachableServerShowsThePageOffline) {
    {
        MenuStage s;
        s.setPrivacyUrl(kUnreachable);
        s.open();
        s.te.frames(2);
        engine::WebView* view = s.panel->getWebView();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isOffline());
        EXPECT_EQ(view->getBodyText(), engine::WebView::kOfflineText);
        EXPECT_EQ(view->getUrl(), kUnreachable);
        // The failed load affects the page only; without the cross the panel could not be closed.
        EXPECT_TRUE(s.imagesShown()) << "the panel stays, with its cross";
        bool said = false;
        // The log line tells this case from the next test, where a shipped copy is found and used.
        for (const auto& e : s.te.eventsOf("log")) said = said || e.str("text").starts_with("privacy: no shipped copy");
        EXPECT_TRUE(said);
    }

    // Without any HTTP client the page is offline at once (one engine at a time).
    MenuStage bare(false);
    // No frame is run after this, so the offline state must be set during the call.
    bare.open();
    ASSERT_NE(bare.panel->getWebView(), nullptr);
    EXPECT_TRUE(bare.panel->getWebView()->isOffline());
}

// A parent can always read the policy: the game's own copy stands in for a page that
// cannot be fetched, with the server down or with nothing to fetch it at all.
TEST(PrivacyPanel, WithoutTheServerTheCopyShippedWithTheGameIsShown) {
    for (bool anyClient : {true, false}) {
        SCOPED_TRACE(anyClient ? "server down" : "no HTTP client");
        TestEngineOptions o = panelOptions(anyClient);
        // The game's real assets take the place of the fixture folder, because only they hold the
        // shipped policy.
        o.assetRoot = FAWNCARE_TEST_ASSETS;
        MenuStage s(o);
        if (anyClient) s.setPrivacyUrl(kUnreachable);
        s.open();
        s.te.frames(2);
        engine::WebView* view = s.panel->getWebView();
        ASSERT_NE(view, nullptr);
        // The view counts as offline even with the full policy on show: the flag tells where the
        // text came from, not whether there is any.
        EXPECT_TRUE(view->isOffline());
        const std::string& body = view->getBodyText();
        EXPECT_TRUE(body.starts_with("Privacy\n\nFawn Care is made for young children. The game collects no personal "
                                     "data"))
            << body;
        // The bullet shows that list items of the page are turned into readable text.
        EXPECT_NE(body.find("\u2022 a few settings"), std::string::npos) << body;
        EXPECT_NE(body.find("read without a connection."), std::string::npos) << body;
        EXPECT_GT(view->getMaxScrollOffset(), 0.f) << "longer than the view: it scrolls";
        if (anyClient) {
            EXPECT_EQ(view->getUrl(), kUnreachable) << "the address setting stays";
        }
    }
}

// The packaged game has no page address at all: the copy is shown under a plain title, with
// no loopback address for a parent to wonder about, and nothing is fetched.
TEST(PrivacyPanel, WithNoPageAddressTheCopyShowsUnderAPlainTitle) {
    TestEngineOptions o = panelOptions(true);
    o.assetRoot = FAWNCARE_TEST_ASSETS;
    MenuStage s(o);
    s.setPrivacyUrl("");
    s.open();
    s.te.frames(2);
    engine::WebView* view = s.panel->getWebView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isOffline());
    EXPECT_EQ(view->getHeading(), "Privacy policy");
    EXPECT_TRUE(view->getBodyText().starts_with("Privacy\n\nFawn Care is made for young children.")) << view->getBodyText();
    EXPECT_TRUE(s.te.eventsOf("http").empty());
}

TEST(PrivacyPanel, TheCrossClosesThePanelAndTheMenuHearsTheTouch) {
    MenuStage s;
    s.setPrivacyUrl(kUnreachable);
    s.open();
    s.te.frames(1);
    // Drops what the opening recorded, so the touch and the write found below belong to the tap.
    s.te.clearEvents();

    EXPECT_TRUE(s.te.tap(kCross)) << "not claimed by the panel: the menu below takes it";
    EXPECT_EQ(s.menuTouches, 1);
    auto writes = s.privacyloadWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_TRUE(writes[0].flag("value"));
    // Written in the frame of the touch, so the menu's 2 s poll sees it at its next look.
    auto touches = s.te.eventsOf("touch");
    ASSERT_FALSE(touches.empty());
    // Equal times, not merely close ones: the write may not wait for a later frame or an
    // animation.
    EXPECT_DOUBLE_EQ(writes[0].t, touches[0].t);
    EXPECT_TRUE(s.settings().getBool("privacyload", false));

    // The view has to leave both the panel's own pointer and the tree; a pointer left behind would
    // dangle.
    EXPECT_EQ(s.panel->getWebView(), nullptr);
    EXPECT_EQ(s.panel->getChildByName("webView"), nullptr);
    for (const char* name : {"backPenal", "white", "cross"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(s.panel->getChildByName(name), nullptr) << "hidden, not removed";
        EXPECT_FALSE(s.panel->getChildByName(name)->isVisible());
    }

    // The closed panel stays in the tree and ignores everything; the page no longer takes
    // the touches over it.
    s.te.tap(kCross);
    s.te.tap(kPage);
    EXPECT_EQ(s.privacyloadWrites().size(), 1u);
    EXPECT_EQ(s.menuTouches, 3);
}

TEST(PrivacyPanel, TapsAwayFromTheCrossLeaveThePanelOpen) {
    struct Case {
        const char* name;
        Vec2 at;
        bool reachesMenu;  // false: the page takes it, as a web view does
    };
    // The cross reaches 64 x 0.72 / 2 = 23.04 from its centre, so an offset of 25 lies just
    // outside.
    const Case cases[] = {
        {"on the page", kPage, false},
        {"on the panel beside the page", {60.f, 580.f}, true},
        {"just above the cross", {kCross.x, kCross.y + 25.f}, true},
        {"just left of the cross", {kCross.x - 25.f, kCross.y}, true},
    };
    MenuStage s;
    s.setPrivacyUrl(kUnreachable);
    s.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one stage, so the counter is compared with its value before the tap, and
        // each case also shows that the earlier taps left the panel open.
        const int before = s.menuTouches;
        s.te.tap(c.at);
        EXPECT_EQ(s.menuTouches - before, c.reachesMenu ? 1 : 0);
        EXPECT_TRUE(s.privacyloadWrites().empty());
        EXPECT_TRUE(s.imagesShown());
        EXPECT_NE(s.panel->getWebView(), nullptr);
    }
}

TEST(PrivacyPanel, AlreadySeenPolicyMakesNoWebView) {
    MenuStage s;
    // Must precede open(), since the flag decides there whether a web view is made. Clearing the
    // trace then removes this write, so the count after the tap starts from zero.
    s.settings().setBool("privacyload", true);
    s.te.clearEvents();
    s.open();
    EXPECT_EQ(s.panel->getWebView(), nullptr);
    EXPECT_TRUE(s.imagesShown());
    s.te.frames(1);
    EXPECT_TRUE(s.te.eventsOf("http").empty()) << "no page is fetched";

    s.te.tap(kCross);  // nothing to remove: the rest closes as usual
    // Closing writes the flag even though it is already true.
    EXPECT_EQ(s.privacyloadWrites().size(), 1u);
    EXPECT_FALSE(s.panel->getChildByName("cross")->isVisible());
    EXPECT_FALSE(s.panel->getChildByName("backPenal")->isVisible());
}

TEST(PrivacyPanel, APanelDestroyedWhileThePageLoadsHearsNothingMore) {
    MenuStage s(false);
    auto client = std::make_unique<engine::ScriptedHttpClient>();
    // A plain pointer for scripting the client after the engine has taken it over; valid as long
    // as the engine keeps the client.
    engine::ScriptedHttpClient* scripted = client.get();
    s.te.engine().setService<engine::HttpClient>(std::move(client));
    const std::string url = engine::AppConfig{}.privacyUrl;  // no AppConfig installed: the build's own
    scripted->respond(url, 200, "<p>Policy</p>");

    s.open();
    // The request is already out when open() returns, while its answer waits for a frame. That gap
    // is what the test needs.
    ASSERT_EQ(scripted->requested(), std::vector<std::string>{url});
    // Takes the panel out of the tree and hands over its ownership, so the reset destroys it. The
    // stage's panel pointer dangles until the next open().
    std::unique_ptr<engine::Node> gone = s.host->releaseChild(s.panel);
    gone.reset();  // the answer comes in the next frame, to nobody
    s.te.frames(2);
    EXPECT_TRUE(s.te.eventsOf("http-done").empty()) << "the load was cancelled";

    // The same answer, with the panel still there, shows the page.
    s.open();
    // The one scripted answer serves this second request too, which proves that the silence before
    // came from the cancelling and not from a missing answer.
    s.te.frames(1);
    ASSERT_NE(s.panel->getWebView(), nullptr);
    EXPECT_EQ(s.panel->getWebView()->getPageText(), "Policy");
}

}  // namespace
