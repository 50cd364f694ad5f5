// The big-banner overlay: the cross closes it with or without the feed, the picture opens the
// feed's link (behind the grown-ups' gate) only when the pictures were on disk at creation
// and no exit dialog is up, a refused link only logs, every touch clicks, and the scene-touch
// gate reopens 0.5 s after the cross.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/nodes/Sprite.h"
#include "game/promotion/BigBannerPromotion.h"
#include "game/promotion/exitMenu.h"
#include "tests/game/GateTestSupport.h"
#include "tests/game/PromotionTestSupport.h"
#include "tests/support/FeedServer.h"

using namespace engine;
using namespace promotion_test;
using testing_support::FeedServer;
using testing_support::TestEngine;
namespace fs = std::filesystem;

namespace {

// Node paths from the banner's root down, looked up by name in the running scene, so they hold
// only once addBanner has run.
constexpr const char* kCross = "BigBannerPromotion/BigBannerland/cross";
constexpr const char* kPicture = "BigBannerPromotion/BigBannerland/white";

// Each test decides whether pretendDownloaded runs before addBanner. That order matters, because
// the overlay settles at creation whether its picture can be opened.
class BigBannerTest : public ::testing::Test {
protected:
    BigBannerTest() : te_(gameOptions()) {
        addGameSearchPaths(te_.engine());
        layer_ = runHostScene(te_.engine());
    }

    // What a finished big-banner download leaves in the store.
    std::string pretendDownloaded(const std::string& link) {
        // copy_file throws if the destination exists, so this can run only once per test. The
        // stored key ends in .png while the file it points to is a .jpg; the two names are not
        // meant to match.
        const fs::path picture = te_.writableDir() / "gameName1.jpg";
        fs::copy_file(FeedServer::samplePath() / "promo/banner0-landscape.jpg", picture);
        SettingsStore& s = settingsOf(te_.engine());
        s.setBool("downloadBigBanner", true);
        s.setString("ImagePathgameName1.png", picture.string());
        s.setString("BiggBannerlinkget0", link);
        return picture.string();
    }

    // Order 31 puts the banner above the exit dialog, which its test adds at 30. The layer takes
    // ownership, and banner_ only points at the child.
    void addBanner() {
        auto banner = game::BigBannerPromotion::scene(1, 2);
        ASSERT_NE(banner, nullptr);
        banner_ = layer_->addChild(std::move(banner), 31);
        te_.advance(0.6);  // "ShowAdd" has brought it in
    }

    // Holds what was traced since the last clearEvents, refused links included.
    std::vector<TraceEvent> urls() const { return te_.eventsOf("url"); }

    // The engine owns the scene, so the two raw pointers below are valid only while it lives.
    TestEngine te_;
    Layer* layer_ = nullptr;
    game::BigBannerPromotion* banner_ = nullptr;
};

TEST_F(BigBannerTest, CreationHidesTheBannerAdAsksForTheFeedAndDropsTheCross) {
    addBanner();
    EXPECT_EQ(banner_->getName(), "BigBannerPromotion");
    EXPECT_EQ(banner_->getLocalZOrder(), 31);
    EXPECT_EQ(hostCalls(te_), (std::vector<std::string>{"getUniqueID()", "hideAd(1)"}));
    ASSERT_EQ(te_.eventsOf("http").size(), 1u);
    EXPECT_EQ(te_.eventsOf("http")[0].str("url"), "http://127.0.0.1:9/mobileGameAd.xml");
    ASSERT_EQ(setsOf(te_, "BigBannerCross").size(), 1u);
    // The flag is written false at creation, so a value left from an earlier closing cannot count
    // for this banner.
    EXPECT_EQ(setsOf(te_, "BigBannerCross")[0].fields["value"], false);
    EXPECT_EQ(animations(te_), (std::vector<std::string>{"BigBannerland:ShowAdd"}));
    ASSERT_NE(banner_->bannerRoot, nullptr);
    EXPECT_EQ(banner_->bannerRoot->getGlobalZOrder(), 3.f);
    ASSERT_NE(banner_->cross, nullptr);
    EXPECT_FLOAT_EQ(banner_->cross->getPositionY(), 648.f - 90.f);
    EXPECT_FALSE(banner_->bannerReady);
}

TEST_F(BigBannerTest, CrossClosesWithoutTheFeedAndTheGateReopensHalfASecondLater) {
    // The gate starts shut, so the later write to touchState can only come from the cross.
    settingsOf(te_.engine()).setBool("touchState", false);
    addBanner();
    te_.clearEvents();
    te_.tapNode(kCross);
    // The delay is measured from the traced touch, not from the clock after tapNode returns, which
    // may already have moved on.
    const double tapped = te_.eventsOf("touch").at(0).t;

    // Here and in the next check the default is the opposite of the expected value, so a missing
    // key fails instead of passing.
    EXPECT_TRUE(settingsOf(te_.engine()).getBool("BigBannerCross", false));
    EXPECT_FALSE(settingsOf(te_.engine()).getBool("touchState", true));
    EXPECT_EQ(animations(te_), (std::vector<std::string>{"BigBannerland:Empty"}));
    EXPECT_EQ(hostCalls(te_), (std::vector<std::string>{"loadAd(1)", "showAd(1)"}));
    te_.advance(1.0);
    // Events were cleared before the tap, so the single write is the reopening, and the full
    // second waited would also show a second one.
    ASSERT_EQ(setsOf(te_, "touchState").size(), 1u);
    EXPECT_NEAR(setsOf(te_, "touchState")[0].t, tapped + 0.5, 1e-3);
    EXPECT_FALSE(banner_->cross->isVisible());
    EXPECT_FALSE(banner_->picture->isVisible());

    // Closed: the cross is hidden, but every touch still clicks.
    te_.clearEvents();
    te_.tap(te_.centreOf(kCross));
    te_.tap({10, 10});
    te_.move({20, 20});
    EXPECT_TRUE(hostCalls(te_).empty());
    EXPECT_TRUE(setsOf(te_, "BigBannerCross").empty());
    const auto effects = te_.eventsOf("effect");
    // Two taps and one move give two clicks: a move makes no sound, and the tap on the hidden
    // cross sounds like a tap anywhere else.
    ASSERT_EQ(effects.size(), 2u);
    for (const auto& e : effects) EXPECT_EQ(e.str("file"), "sounds/selection.mp3");
}

// The two ready flags place the same download before or after addBanner; opens is the expected
// result of tapping the picture.
struct ReadyCase {
    const char* name;
    bool readyAtCreation;
    bool readyLater;
    bool opens;
};

class BigBannerPicture : public BigBannerTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(BigBannerPicture, OpensTheLinkOnlyWhenThePicturesWereThereAtCreation) {
    const ReadyCase c = GetParam();
    if (c.readyAtCreation) pretendDownloaded("https://example.org/bunny");
    addBanner();
    if (c.readyLater) pretendDownloaded("https://example.org/bunny");
    auto* white = dynamic_cast<Sprite*>(banner_->picture);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getFileName() == (te_.writableDir() / "gameName1.jpg").string(), c.readyAtCreation);
    EXPECT_EQ(white->getTexture() != nullptr, c.readyAtCreation);  // the fixture's picture has none
    // Checked before clearEvents, which would wipe the request made at creation.
    EXPECT_EQ(te_.eventsOf("http").empty(), c.readyAtCreation);  // nothing to fetch

    te_.clearEvents();
    te_.tapNode(kPicture);
    // The gate appears only when a link is about to open, so it is answered only in that case.
    EXPECT_EQ(gate_test::gateShowing(), c.opens);
    if (c.opens) gate_test::answerGate(te_);
    ASSERT_EQ(urls().size(), c.opens ? 1u : 0u);
    if (c.opens) {
        EXPECT_EQ(urls()[0].str("url"), "https://example.org/bunny");
        EXPECT_TRUE(urls()[0].flag("opened"));
    }
    EXPECT_FALSE(settingsOf(te_.engine()).getBool("BigBannerCross", true));  // not closed by it
}

INSTANTIATE_TEST_SUITE_P(Table, BigBannerPicture,
                         ::testing::Values(ReadyCase{"ready", true, false, true},
                                           ReadyCase{"notReady", false, false, false},
                                           ReadyCase{"readyTooLate", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The picture is ready here and only the link is empty. Unlike a refused link, it leaves no url
// event at all.
TEST_F(BigBannerTest, EmptyStoredLinkOpensNothing) {
    pretendDownloaded("");
    addBanner();
    te_.tapNode(kPicture);
    EXPECT_TRUE(urls().empty());
}

TEST_F(BigBannerTest, AnOpenExitDialogBlocksThePicture) {
    pretendDownloaded("market://details?id=org.fawncare.bunnybath");
    addBanner();
    auto dialog = game::exitMenu::createExitMenu(nullptr, layer_);
    // Global order 10 lifts the dialog over the banner's root, which sits at 3.
    dialog->setGlobalZOrder(10);
    layer_->addChild(std::move(dialog), 30);

    // The same key toggles the dialog: this press opens it, and the one further down closes it,
    // after which the picture works again without any wait.
    te_.key(6);
    te_.advance(0.6);
    te_.tapNode(kPicture);
    EXPECT_TRUE(urls().empty());
    EXPECT_EQ(te_.eventsOf("effect").size(), 1u);  // the overlay got the touch all the same

    te_.key(6);
    te_.tapNode(kPicture);
    gate_test::answerGate(te_);
    ASSERT_EQ(urls().size(), 1u);
    EXPECT_TRUE(urls()[0].flag("opened"));
}

struct LinkCase {
    const char* link;
    bool allowed;
};

class BigBannerLink : public BigBannerTest, public ::testing::WithParamInterface<LinkCase> {};

// A refused link still passes the gate and is traced as a url event; only its opened flag and the
// log line tell it from an allowed one.
TEST_P(BigBannerLink, OnlyAllowListedLinksOpenAndARefusalOnlyLogs) {
    pretendDownloaded(GetParam().link);
    addBanner();
    te_.clearEvents();
    te_.tapNode(kPicture);
    gate_test::answerGate(te_);
    ASSERT_EQ(urls().size(), 1u);
    EXPECT_EQ(urls()[0].str("url"), GetParam().link);
    // The default is the opposite of the expected value, so an event without the flag fails in
    // both cases.
    EXPECT_EQ(urls()[0].flag("opened", !GetParam().allowed), GetParam().allowed);
    EXPECT_EQ(urls()[0].str("gate"), "passed");
    // No setting, animation or host call follows, so the banner stays open whether the link was
    // opened or refused.
    EXPECT_TRUE(te_.eventsOf("set").empty());
    EXPECT_TRUE(te_.eventsOf("anim").empty());
    EXPECT_TRUE(hostCalls(te_).empty());
    const auto lines = logLines(te_);
    const bool refusalLogged = std::any_of(lines.begin(), lines.end(),
                                           [](const std::string& l) { return l.starts_with("url: refused"); });
    EXPECT_EQ(refusalLogged, !GetParam().allowed);
}

// The http, https and market schemes open; other schemes, and text with no scheme, are refused.
INSTANTIATE_TEST_SUITE_P(Table, BigBannerLink,
                         ::testing::Values(LinkCase{"https://example.org/game", true},
                                           LinkCase{"http://example.org/game", true},
                                           LinkCase{"market://details?id=org.example.game", true},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"intent://scan/#Intent;end", false},
                                           LinkCase{"$(touch /tmp/x)", false}));

}  // namespace
