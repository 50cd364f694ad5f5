// The overlays on the shipped resources (assets/): the node and animation names the code
// relies on are there, and the files lay out their nodes so that the taps work.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/ui/ProgressBar.h"
#include "game/promotion/BigBannerPromotion.h"
#include "game/promotion/GamePlay.h"
#include "game/promotion/exitMenu.h"
#include "game/promotion/loadAd.h"
#include "tests/game/PromotionTestSupport.h"

using namespace engine;
using namespace promotion_test;
using testing_support::TestEngine;

namespace {

// Runs the promotion overlays against the shipped assets on a host scene. Each test adds one
// overlay to the host layer, advances game time past its animations, taps nodes by their path, and
// then reads node state and the settings keys the overlay writes. The overlay tests end by
// scanning the log for animation or lookup complaints.
class PromotionRealArt : public ::testing::Test {
protected:
    // The search paths go in before any test body creates an overlay, so its files can be found by
    // name.
    PromotionRealArt() : te_(options()) {
        addGameSearchPaths(te_.engine());
        layer_ = runHostScene(te_.engine());
    }
    // Static because it runs while te_ is still being constructed.
    static testing_support::TestEngineOptions options() {
        auto o = gameOptions();
        o.assetRoot = FAWNCARE_TEST_ASSETS;
        return o;
    }
    // Also false for a path that finds no node, and for a visible node scaled down to zero.
    bool shown(const std::string& path) const {
        Node* n = te_.find(path);
        return n && n->isVisible() && n->getScaleX() > 0.f;
    }
    // Reads the log lines traced so far, so call it last in a test.
    void expectNoAnimationLogs() const {
        for (const std::string& line : logLines(te_)) {
            EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("animation"))) << line;
            EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("not found"))) << line;
        }
    }

    TestEngine te_;
    // Not owned: the running scene holds the layer.
    Layer* layer_ = nullptr;
};

TEST_F(PromotionRealArt, BigBannerComesInAndItsCrossClosesIt) {
    auto* banner = layer_->addChild(game::BigBannerPromotion::scene(1, 2), 31);
    te_.advance(0.6);
    ASSERT_NE(banner->cross, nullptr);
    ASSERT_NE(banner->picture, nullptr);
    EXPECT_TRUE(shown("BigBannerPromotion/BigBannerland/cross"));
    te_.tapNode("BigBannerPromotion/BigBannerland/cross");
    // The key is written by the tap itself, while the pictures get up to a second to disappear.
    EXPECT_TRUE(settingsOf(te_.engine()).getBool("BigBannerCross", false));
    te_.advance(1.0);
    EXPECT_FALSE(banner->cross->isVisible());
    EXPECT_FALSE(banner->picture->isVisible());
    expectNoAnimationLogs();
}

TEST_F(PromotionRealArt, MoreAppsPagesAndCloses) {
    layer_->addChild(game::GamePlay::scene(1, 2), 31);
    te_.advance(0.6);
    const std::string root = "GamePlay/moreappPromotionland/";
    // exitAd_0 stands for the first page and exitAd_6 for the second; each page change gets 0.6 s
    // to finish.
    EXPECT_TRUE(shown(root + "exitAd_0"));
    EXPECT_FALSE(shown(root + "exitAd_6"));
    te_.tapNode(root + "nextbtn");
    te_.advance(0.6);
    EXPECT_FALSE(shown(root + "exitAd_0"));
    EXPECT_TRUE(shown(root + "exitAd_6"));
    EXPECT_TRUE(shown(root + "backbtn"));
    te_.tapNode(root + "backbtn");
    te_.advance(0.6);
    EXPECT_TRUE(shown(root + "exitAd_0"));
    te_.tapNode(root + "crossbtn");
    EXPECT_TRUE(settingsOf(te_.engine()).getBool("MoreAppClick", false));
    te_.advance(1.0);
    for (const char* n : {"crossbtn", "nextbtn", "backbtn", "exitAd_0", "exitAd_10"}) EXPECT_FALSE(shown(root + n)) << n;
    expectNoAnimationLogs();
}

TEST_F(PromotionRealArt, ExitDialogButtonsComeOnScreenOnlyWhenShown) {
    auto dialog = game::exitMenu::createExitMenu(nullptr, layer_);
    // Has to come before the move, which leaves dialog empty.
    dialog->setGlobalZOrder(10);
    layer_->addChild(std::move(dialog), 30);
    const char* no = "exitMenu/exitMenu/text/no";
    const char* yes = "exitMenu/exitMenu/text/yes";
    ASSERT_NE(te_.find(yes), nullptr);
    // The centre must lie above y = 680, which puts it more than 40 beyond the 640 high screen's
    // top edge.
    EXPECT_GT(te_.centreOf(yes).y - 40.f, 640.f);
    te_.key(6);
    te_.advance(0.6);
    for (const char* button : {yes, no}) {
        const Vec2 c = te_.centreOf(button);
        EXPECT_TRUE(Rect(0, 0, 960, 640).containsPoint(c)) << button;
    }
    te_.tapNode(no);
    te_.advance(2.0);
    // The default is true, so this passes only if closing really stored false.
    EXPECT_FALSE(settingsOf(te_.engine()).getBool("exitVisible", true));
    EXPECT_GT(te_.centreOf(yes).y - 40.f, 640.f);
    expectNoAnimationLogs();
}

TEST_F(PromotionRealArt, LoadingScreenPicturesExist) {
    game::loadAd ad;
    ad.loadInterAd(layer_, nullptr);
    ASSERT_NE(ad.loadingPicture, nullptr);
    EXPECT_EQ(ad.loadingPicture->getContentSize(), Size(960, 640));
    EXPECT_GT(ad.progressBar->getContentSize().width, 0.f);
    EXPECT_GT(ad.strip->getContentSize().width, 0.f);
    te_.advance(2.3);
    // The loader must reset its own pointer once the loading screen is over, so ad has to outlive
    // the advance.
    EXPECT_EQ(ad.loadingPicture, nullptr);
}

}  // namespace
