// The loading screen a scene shows on entry: its timeline (bar from 1 s to 2 s, advertisement
// 2 shown at 2 s, screen gone at 2.2 s), its settings keys and the use cases that keep it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ProgressBar.h"
#include "game/promotion/loadAd.h"
#include "tests/game/PromotionTestSupport.h"

using namespace engine;
using namespace promotion_test;
using testing_support::TestEngine;

namespace {

// Runs a host layer with a menu on it, the two things loadInterAd() is given. Both belong to the
// running scene and are only borrowed here, so a test that removes the layer must not use either
// pointer afterwards.
class LoadAdTest : public ::testing::Test {
protected:
    LoadAdTest() : te_(gameOptions()) {
        addGameSearchPaths(te_.engine());
        layer_ = runHostScene(te_.engine());
        menu_ = layer_->addChild(Menu::create(), 2);
    }

    // Trace time of the only write of `key` with `value`; -1 when there is none.
    double whenSet(const std::string& key, const engine::TraceFields& value) const {
        // -1 rather than 0 marks "not found", since 0 is a valid trace time. It also lets the
        // check below notice a second write.
        double t = -1;
        for (const auto& e : setsOf(te_, key))
            if (e.fields["value"] == value) {
                EXPECT_LT(t, 0) << key << " written twice with " << value;
                t = e.t;
            }
        return t;
    }
    // Takes the call as it would be written, such as "showAd(2)", and returns the time of the
    // first match. An event without an argument reads as -1, so it would have to be asked for as
    // "name(-1)".
    double whenHost(const std::string& call) const {
        for (const auto& e : te_.eventsOf("host"))
            if (e.str("method") + "(" + std::to_string(e.fields.value("arg", -1)) + ")" == call) return e.t;
        return -1;
    }

    TestEngine te_;
    Layer* layer_ = nullptr;
    Menu* menu_ = nullptr;
};

TEST_F(LoadAdTest, DefaultTimelineFillsFromOneToTwoSecondsAndLeavesAtTwoPointTwo) {
    game::loadAd ad;
    const double t0 = te_.now();
    ad.loadInterAd(layer_, menu_);

    ASSERT_NE(ad.loadingPicture, nullptr);
    EXPECT_EQ(layer_->getChildByName("loadAd"), ad.loadingPicture);
    EXPECT_EQ(ad.loadingPicture->getLocalZOrder(), 33);
    EXPECT_EQ(ad.loadingPicture->getGlobalZOrder(), 0.f);
    EXPECT_EQ(ad.loadingPicture->getPosition(), Vec2(0, 0));
    EXPECT_EQ(ad.loadingPicture->getAnchorPoint(), Vec2(0, 0));
    ASSERT_NE(ad.progressBar, nullptr);
    ASSERT_NE(ad.strip, nullptr);
    EXPECT_EQ(ad.progressBar->getParent(), ad.loadingPicture);
    EXPECT_EQ(ad.strip->getParent(), ad.loadingPicture);
    EXPECT_EQ(ad.progressBar->getLocalZOrder(), 5);
    EXPECT_EQ(ad.strip->getLocalZOrder(), 3);
    // 16 % of the visible height above the bottom, centred.
    EXPECT_NEAR(ad.progressBar->getPositionX(), 480.f, 1e-3);
    // The centre is at y 320 and the bar sits 34 % of the height below it: 50 % - 16 % = 34 %, so
    // y = 320 - 217.6 = 102.4, which is 16 % of 640.
    EXPECT_NEAR(ad.progressBar->getPositionY(), 320.f - 640.f * 0.34f, 1e-3);
    EXPECT_EQ(ad.strip->getPosition(), ad.progressBar->getPosition());
    EXPECT_FALSE(menu_->isEnabled());
    EXPECT_EQ(hostCalls(te_), (std::vector<std::string>{"getUniqueID()", "loadAd(2)"}));
    EXPECT_EQ(setsOf(te_, "load").size(), 1u);
    EXPECT_EQ(setsOf(te_, "load")[0].fields["value"], 1);

    te_.advance(1.0);
    EXPECT_FLOAT_EQ(ad.progressBar->getPercentage(), 0.f);
    te_.advance(0.5);
    // The bar fills in one second, so at 30 frames a second each frame adds about 3.3 %. A
    // tolerance of 4 allows for one frame.
    EXPECT_NEAR(ad.progressBar->getPercentage(), 50.f, 4.f);
    // The extra half frame makes sure the step at 2 s has run in spite of rounding, while the
    // screen is still up until 2.2 s.
    te_.advance(0.5 + kFrame / 2);
    EXPECT_FLOAT_EQ(ad.progressBar->getPercentage(), 100.f);
    EXPECT_NE(layer_->getChildByName("loadAd"), nullptr);
    EXPECT_FALSE(menu_->isEnabled());
    te_.advance(0.2);

    EXPECT_EQ(layer_->getChildByName("loadAd"), nullptr);
    // The public pointers read null once the screen has removed itself, so the owner can test them
    // rather than hold freed nodes.
    EXPECT_EQ(ad.loadingPicture, nullptr);
    EXPECT_EQ(ad.progressBar, nullptr);
    EXPECT_TRUE(menu_->isEnabled());
    EXPECT_NEAR(whenSet("isOnLoading", true), t0, 1e-3);
    // The two keys change at different moments: isOnLoading ends when the bar is full,
    // BigBannerload turns true only when the screen leaves.
    EXPECT_NEAR(whenSet("isOnLoading", false), t0 + 2.0, 1e-3);
    EXPECT_NEAR(whenSet("BigBannerload", false), t0, 1e-3);
    EXPECT_NEAR(whenSet("BigBannerload", true), t0 + 2.2, 1e-3);
    // The show request comes 0.2 s before the screen leaves.
    EXPECT_NEAR(whenHost("showAd(2)"), t0 + 2.0, 1e-3);
    EXPECT_EQ(hostCalls(te_), (std::vector<std::string>{"getUniqueID()", "loadAd(2)", "showAd(2)"}));
}

// showAt is counted from loadInterAd() and equals show + 1 seconds: a stored 3 gives 4.0, the
// default 1 gives 2.0. It is ignored in rows that do not run.
struct UseCaseCase {
    int useCase;  // 0: not stored (default 2)
    int show;     // 0: not stored (default 1)
    bool runs;
    double showAt;
};

class LoadAdUseCase : public LoadAdTest, public ::testing::WithParamInterface<UseCaseCase> {};

TEST_P(LoadAdUseCase, OnlyOneAndTwoRunTheScreenAndShowComesAfterShowPlusOneSeconds) {
    const UseCaseCase c = GetParam();
    // A zero leaves the key absent, so that the default is what gets tested.
    if (c.useCase) settingsOf(te_.engine()).setInt("useCase", c.useCase);
    if (c.show) settingsOf(te_.engine()).setInt("show", c.show);
    game::loadAd ad;
    const double t0 = te_.now();
    ad.loadInterAd(layer_, menu_);
    // Outlasts the slowest row, whose show request comes at 4.0 s and whose screen leaves 0.2 s
    // later.
    te_.advance(6.0);

    EXPECT_EQ(layer_->getChildByName("loadAd") == nullptr, c.runs);
    EXPECT_EQ(menu_->isEnabled(), c.runs);
    // In rows that do not run, the fallbacks here and on the next check are the opposite of the
    // expected value, so a key that was never written fails instead of passing by luck. Those rows
    // leave the screen up and the menu disabled.
    EXPECT_EQ(settingsOf(te_.engine()).getBool("BigBannerload", true), c.runs);
    EXPECT_EQ(settingsOf(te_.engine()).getBool("isOnLoading", false), !c.runs);
    if (c.runs) {
        EXPECT_NEAR(whenHost("showAd(2)"), t0 + c.showAt, 1e-3);
    } else {
        EXPECT_EQ(whenHost("showAd(2)"), -1);
        EXPECT_FLOAT_EQ(ad.progressBar->getPercentage(), 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LoadAdUseCase,
                         ::testing::Values(UseCaseCase{0, 0, true, 2.0}, UseCaseCase{1, 0, true, 2.0},
                                           UseCaseCase{2, 3, true, 4.0}, UseCaseCase{3, 0, false, 0},
                                           UseCaseCase{-1, 0, false, 0}, UseCaseCase{7, 2, false, 0}));

TEST_F(LoadAdTest, SceneLeavingOrOwnerDyingMidwayIsHarmless) {
    // The owner goes first: the screen still finishes and removes itself.
    auto ad = std::make_unique<game::loadAd>();
    // A null menu is accepted: there is then nothing to disable or enable again.
    ad->loadInterAd(layer_, nullptr);
    te_.advance(0.5);
    // At 0.5 s the bar has not begun to move, so the whole fill and the removal at 2.2 s run
    // without the owner.
    ad.reset();
    te_.advance(2.0);
    EXPECT_EQ(layer_->getChildByName("loadAd"), nullptr);

    // The host layer goes first: nothing more happens.
    game::loadAd second;
    second.loadInterAd(layer_, nullptr);
    // Stops in the middle of the fill, with both the show request and the removal still ahead. The
    // 2 s after the layer is removed cover both moments, and neither may leave a trace.
    te_.advance(1.5);
    te_.clearEvents();
    layer_->removeFromParent();
    te_.advance(2.0);
    EXPECT_TRUE(te_.eventsOf("host").empty());
    EXPECT_TRUE(setsOf(te_, "BigBannerload").empty());
}

}  // namespace
