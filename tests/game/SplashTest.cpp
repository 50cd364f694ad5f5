// The splash on its own: what it builds, its loading sequence, and the hand-over to whatever
// the main-menu target is (a fixture here), 3.5 s after it was built, through the 0.5 s fade.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "engine/scenefile/Timeline.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/SearchPaths.h"
#include "game/menus/Splash.h"
#include "game/reward/SceneTargets.h"
#include "tests/game/PromotionTestSupport.h"
#include "tests/support/TestEngine.h"

using promotion_test::kFrame;
using testing_support::TestEngine;

namespace {

// Checked at compile time, so a mismatch stops the build. The trait is false for a pointer or a
// reference, so music has to be held by value, as a loadAd or a class derived from it.
static_assert(std::is_base_of_v<game::loadAd, decltype(game::Splash::music)>, "the splash's per-scene object");

// The members are initialized before the constructor body although they stand below it, so te is
// ready when the body uses it. The registered lambda captures this, so the rig must stay where it
// was built while the target can be called.
struct SplashRig {
    SplashRig() {
        game::appendSearchPaths(te.engine().files());
        // The scene itself gets no name, only its layer does; the "scene" and "scene-ready" events
        // are later expected under that layer's name.
        game::SceneTargets::instance().setMainMenu([this] {
            ++menusBuilt;
            auto scene = engine::Scene::create();
            scene->addChild(engine::Layer::create(), 0, "MenuFixture");
            return scene;
        });
    }

    TestEngine te{testing_support::gameServicesOptions()};
    int menusBuilt = 0;
};

TEST(Splash, BuildsTheLoadingScreenWithTheGateClosed) {
    SplashRig rig;
    // Opening the gate first makes its closing a real change, and clearing the events afterwards
    // keeps this write out of the count below.
    rig.te.engine().service<engine::SettingsStore>().setBool("touchState", true);
    rig.te.clearEvents();
    auto scene = game::Splash::createScene();
    auto* splash = dynamic_cast<game::Splash*>(scene->getChildByName("Splash"));
    ASSERT_NE(splash, nullptr);

    auto sets = rig.te.eventsOf("set");
    // With exactly eleven writes, index 10 is the last one: the gate closes after the other ten.
    // The default of true makes a missing value fail too.
    ASSERT_EQ(sets.size(), 11u);
    EXPECT_EQ(sets[10].str("key"), "touchState");
    EXPECT_FALSE(sets[10].flag("value", true));

    ASSERT_NE(splash->loadingTree, nullptr);
    EXPECT_EQ(splash->loadingTree->getName(), "loadingSc");
    EXPECT_EQ(splash->loadingTree->getLocalZOrder(), 20);
    EXPECT_EQ(splash->loadingTree->getPosition(), (engine::Vec2{0.f, 0.f}));
    ASSERT_NE(splash->loadingTimeline, nullptr);
    EXPECT_EQ(promotion_test::animations(rig.te), (std::vector<std::string>{"loadingSc:loadingAni"}));
    EXPECT_TRUE(rig.te.eventsOf("anim")[0].flag("loop"));
    // The scene is built but never run, so everything checked here is the work of createScene
    // alone.
    EXPECT_EQ(rig.menusBuilt, 0);
}

TEST(Splash, LeavesThreeAndAHalfSecondsAfterItWasBuiltThroughTheFade) {
    SplashRig rig;
    rig.te.advance(1.0);  // built later than the start of the clock: the times count from building
    const double built = rig.te.now();
    auto scene = game::Splash::createScene();
    // The raw pointer is taken before the scene is moved into the director; it is needed to tie
    // the listener to a node of that scene.
    engine::Node* splash = scene->getChildByName("Splash");
    // A listener of the splash's scene that must be gone when it leaves.
    auto listener = std::make_unique<engine::EventListenerTouchOneByOne>();
    listener->onTouchBegan = [](engine::Touch&) { return true; };
    rig.te.engine().events().addEventListenerWithSceneGraphPriority(std::move(listener), splash);
    rig.te.engine().director().runWithScene(std::move(scene));

    // Stops one frame short of 3.0 s, where only the loading loop may have started; the single
    // frame after it must bring "Empty", which does not loop.
    rig.te.advance(3.0 - kFrame);
    EXPECT_EQ(promotion_test::animations(rig.te), (std::vector<std::string>{"loadingSc:loadingAni"}));
    rig.te.frames(1);
    auto anims = rig.te.eventsOf("anim");
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[1].str("name"), "Empty");
    EXPECT_FALSE(anims[1].flag("loop", true));
    EXPECT_NEAR(anims[1].t, built + 3.0, 1e-9);
    EXPECT_EQ(rig.menusBuilt, 0);

    // The clock now stands one frame before 3.5 s: no menu yet, and the listener is still counted.
    // The next frame builds the menu and drops the listener together.
    rig.te.advance(0.5 - kFrame);
    EXPECT_EQ(rig.menusBuilt, 0);
    EXPECT_EQ(rig.te.engine().events().listenerCount(), 1u);
    rig.te.frames(1);
    EXPECT_EQ(rig.menusBuilt, 1);
    EXPECT_EQ(rig.te.engine().events().listenerCount(), 0u) << "every listener removed";
    auto gate = promotion_test::setsOf(rig.te, "touchState");
    // Entry 0 is the closing at build time, entry 1 the opening at 3.5 s.
    ASSERT_EQ(gate.size(), 2u);
    EXPECT_TRUE(gate[1].flag("value"));
    EXPECT_NEAR(gate[1].t, built + 3.5, 1e-9);

    rig.te.advance(0.5);
    auto scenes = rig.te.eventsOf("scene");
    auto ready = rig.te.eventsOf("scene-ready");
    // Entry 0 of each list belongs to the splash. The menu's "scene" event comes as the fade
    // starts and its "scene-ready" 0.5 s later, at 4.0 s.
    ASSERT_EQ(scenes.size(), 2u);
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(scenes[1].str("name"), "MenuFixture");
    EXPECT_NEAR(scenes[1].t, built + 3.5, 1e-9);
    EXPECT_EQ(ready[1].str("name"), "MenuFixture");
    EXPECT_NEAR(ready[1].t, built + 4.0, 1e-9);
    EXPECT_TRUE(rig.te.eventsOf("effect").empty()) << "the splash has no sound";
    EXPECT_TRUE(rig.te.eventsOf("host").empty()) << "nor an interstitial";
}

TEST(Splash, WithoutAMainMenuItStaysAndSaysSo) {
    SplashRig rig;
    // Has to follow the rig's constructor, which registers a target of its own.
    game::SceneTargets::instance().setMainMenu({});
    rig.te.engine().director().runWithScene(game::Splash::createScene());
    // 4.0 s is past the hand-over time of 3.5 s. The one scene event is the splash's own, and the
    // gate opens even though no menu follows.
    rig.te.advance(4.0);
    EXPECT_EQ(rig.te.eventsOf("scene").size(), 1u);
    EXPECT_TRUE(rig.te.engine().service<engine::SettingsStore>().getBool("touchState", false));
    auto logs = promotion_test::logLines(rig.te);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "no scene registered for the main menu"), logs.end());
}

}  // namespace
