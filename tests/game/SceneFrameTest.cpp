// The frame shared by the selection screen and the activities: the banner and more-apps
// waits, the touch pre-tests, home and more-apps, on a fixture scene.

#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/game/FrameFixture.h"

using frame_fixture::Rig;

namespace {
// Touch points on the fixture scene: the home button, a spot without buttons, and the more-apps
// button. The tests tap them and watch whether the touch reaches the scene's own test, counted in
// ownTests, or is held back by sceneBusy or the touchState setting. Settings keys stand in for the
// overlays: writing one has the effect of closing the overlay, which the scene notices at its next
// poll.
const engine::Vec2 kHome{40, 400};
const engine::Vec2 kOpenArea{600, 200};
const engine::Vec2 kMoreApps{920, 600};
}  // namespace

TEST(SceneFrame, NoTouchUntilTheBannerIsClosedThenPollPasses) {
    Rig rig;
    EXPECT_TRUE(rig.scene->sceneBusy);
    // Ten seconds cover several 2 s polls, none of which may free the scene while the key is
    // unset.
    rig.te.advance(10.0);
    EXPECT_FALSE(rig.te.tap(kOpenArea));
    EXPECT_EQ(rig.scene->ownTests, 0);
    EXPECT_EQ(rig.scene->bannerPassed, 0);

    rig.settings().setBool("BigBannerCross", true);
    rig.te.advance(2.0);  // polled every 2 s
    EXPECT_FALSE(rig.scene->sceneBusy);
    EXPECT_EQ(rig.scene->bannerPassed, 1);
    EXPECT_TRUE(rig.te.tap(kOpenArea));
    EXPECT_EQ(rig.scene->ownTests, 1);
}

TEST(SceneFrame, EntryAddsInterstitialBannerAndExitDialogInOrder) {
    Rig rig;
    ASSERT_NE(rig.te.find("BigBannerPromotion"), nullptr);
    ASSERT_NE(rig.te.find("exitMenu"), nullptr);
    EXPECT_EQ(rig.te.find("BigBannerPromotion")->getLocalZOrder(), 31);
    EXPECT_EQ(rig.te.find("exitMenu")->getLocalZOrder(), 30);
    EXPECT_EQ(rig.te.find("exitMenu")->getGlobalZOrder(), 10);
    EXPECT_NE(rig.te.find("tree"), nullptr);  // the scene tree at z 0
}

TEST(SceneFrame, ClosedGateOrBusyIgnoresTouchesAndHomeDoesNothing) {
    // Rig(true) starts past the banner wait, so taps count at once.
    Rig rig(true);
    rig.settings().setBool("touchState", false);
    EXPECT_FALSE(rig.te.tap(kHome));
    // Long enough to expose a wrong scene change: when home does work, its target is ready within
    // 0.6 s.
    rig.te.advance(1.0);
    EXPECT_EQ(rig.te.engine().director().getRunningScene()->getChildren().front()->getName(), "FixtureScene");
    // Reopens the gate so that only sceneBusy can block the next tap.
    rig.settings().setBool("touchState", true);
    rig.scene->sceneBusy = true;
    EXPECT_FALSE(rig.te.tap(kOpenArea));
    EXPECT_EQ(rig.scene->ownTests, 0);
}

// The ways without a finger act only on what is offered: nothing while no touch is answered.
TEST(SceneFrame, OffersNothingWhileItsGateIsClosedOrItIsBusy) {
    Rig rig(true);
    auto offered = [&] { return rig.scene->offers().size(); };
    ASSERT_GT(offered(), 0u);
    rig.settings().setBool("touchState", false);
    EXPECT_EQ(offered(), 0u);
    rig.settings().setBool("touchState", true);
    rig.scene->sceneBusy = true;
    EXPECT_EQ(offered(), 0u);
    rig.scene->sceneBusy = false;
    EXPECT_GT(offered(), 0u);
}

TEST(SceneFrame, HomeLeavesWithEveryListenerRemoved) {
    Rig rig(true);
    rig.te.clearEvents();
    EXPECT_FALSE(rig.te.tap(kHome));  // not handled: no drag can start from it
    // Checked before time advances: the listeners must go with the tap itself, not when the old
    // scene is replaced.
    EXPECT_EQ(rig.te.engine().events().listenerCount(), 0u);
    EXPECT_FALSE(rig.te.tap(kOpenArea));  // nothing of the old scene hears it
    // Read the old scene before the advance below, since the pointer may not outlive the change to
    // HomeTarget.
    EXPECT_EQ(rig.scene->ownTests, 0);
    auto effects = rig.te.eventsOf("effect");
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().str("file"), "sounds/selection.mp3");
    rig.te.advance(0.6);
    auto ready = rig.te.eventsOf("scene-ready");
    ASSERT_FALSE(ready.empty());
    EXPECT_EQ(ready.back().str("name"), "HomeTarget");
}

TEST(SceneFrame, MoreAppsKeepsTheSceneBusyUntilTheOverlayIsClosed) {
    Rig rig(true);
    EXPECT_TRUE(rig.te.tap(kMoreApps));  // the more-apps button does not end the routing
    EXPECT_EQ(rig.scene->ownTests, 1);
    EXPECT_TRUE(rig.scene->sceneBusy);
    // With true as the default, false here proves the tap reset the key; a leftover true would end
    // the wait at the first poll.
    EXPECT_FALSE(rig.settings().getBool("MoreAppClick", true));
    ASSERT_NE(rig.te.find("GamePlay"), nullptr);
    rig.te.advance(6.0);
    EXPECT_TRUE(rig.scene->sceneBusy);
    rig.settings().setBool("MoreAppClick", true);
    rig.te.advance(2.0);  // at most one poll later
    EXPECT_FALSE(rig.scene->sceneBusy);
}

TEST(SceneFrame, TrailFollowsTheTouchAndStopsAtTheEnd) {
    Rig rig(true);
    engine::ParticleSystem* trail = rig.scene->touchTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->isActive());
    // The drag starts in the open area because a touch on home is not handled and so gets no
    // moves.
    rig.te.down(kOpenArea);
    EXPECT_TRUE(trail->isActive());
    rig.te.move({650, 250});
    EXPECT_EQ(trail->getPosition(), (engine::Vec2{650, 250}));
    rig.te.up({650, 250});
    EXPECT_FALSE(trail->isActive());
}
