// The activity selection screen on the shipped "selection.csb": what it builds, the order it
// enters in, when its houses start to listen, where a house or home leads, and what happens
// when an activity has no scene yet. It is entered through a real fade from a plain scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/SearchPaths.h"
#include "game/menus/GamePlaySceneSelection.h"
#include "game/reward/SceneTargets.h"
#include "tests/support/TestEngine.h"

using game::GamePlaySceneSelection;

namespace {

constexpr const char* kCross = "BigBannerPromotion/BigBannerland/cross";
constexpr const char* kSelection = "GamePlaySceneSelection";
const engine::Vec2 kHome{530, 45};

std::unique_ptr<engine::Scene> namedScene(const std::string& name) {
    auto s = engine::Scene::create();
    auto layer = engine::Layer::create();
    layer->setName(name);
    s->addChild(std::move(layer));
    return s;
}

struct Rig {
    testing_support::TestEngine te{testing_support::gameServicesOptions()};
    GamePlaySceneSelection* layer = nullptr;

    // `activities`: the activity numbers that have a scene.
    explicit Rig(std::set<int> activities = {1, 2, 3, 4}) {
        game::appendSearchPaths(te.engine().files());
        game::SceneTargets& targets = game::SceneTargets::instance();
        targets.setMainMenu([] { return namedScene("MainMenuFixture"); });
        for (int n : activities) targets.setActivity(n, [n] { return namedScene("Activity" + std::to_string(n)); });

        engine::Director& director = te.engine().director();
        director.runWithScene(namedScene("Plain"));
        auto scene = GamePlaySceneSelection::createScene();
        layer = dynamic_cast<GamePlaySceneSelection*>(scene->getChildByName(kSelection));
        director.replaceScene(std::move(scene), 0.5f);
    }

    engine::SettingsStore& settings() { return te.engine().service<engine::SettingsStore>(); }

    // Time of the selection's "scene-ready" (the end of the fade-in), -1 before it.
    double readyAt() const {
        for (const auto& e : te.eventsOf("scene-ready"))
            if (e.str("name") == kSelection) return e.t;
        return -1.0;
    }
    // Houses open, banner still up.
    void untilHousesOpen() {
        te.advance(1.1);
        ASSERT_TRUE(layer->houseOpen[0]);
    }
    // Houses open and the banner closed by its cross: the scene takes touches.
    void untilLive() {
        untilHousesOpen();
        te.tapNode(kCross);
        te.advance(2.0);  // the next poll of the banner wait passes
        ASSERT_FALSE(layer->sceneBusy);
    }
    // Names of the scenes asked for since the last clearEvents.
    std::vector<std::string> scenesAsked() const {
        std::vector<std::string> names;
        for (const auto& e : te.eventsOf("scene")) names.push_back(e.str("name"));
        return names;
    }
    int effectsOf(const std::string& file) const {
        int n = 0;
        for (const auto& e : te.eventsOf("effect")) n += e.str("file") == file;
        return n;
    }
};

}  // namespace

TEST(Selection, BuildsTheMeadowWithClosedHousesAndPausedTimelines) {
    Rig rig;
    GamePlaySceneSelection* s = rig.layer;
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->sceneRoot, nullptr);
    EXPECT_EQ(s->sceneRoot->getLocalZOrder(), 0);
    EXPECT_EQ(s->sceneRoot->getPosition(), (engine::Vec2{0, 0}));
    for (int i = 0; i < s->houseCount(); ++i) {
        ASSERT_NE(s->houses[i], nullptr) << i;
        EXPECT_EQ(s->houses[i]->getName(), "house" + std::to_string(i + 1));
        EXPECT_FALSE(s->houseOpen[i]);
    }
    for (engine::Node* b : s->butterflies) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getNumberOfRunningActions(), 1u);  // the endless wing flap
    }
    ASSERT_NE(s->buttonTimeline(), nullptr);
    ASSERT_NE(s->birdTimeline(), nullptr);
    EXPECT_NE(s->buttonTimeline(), s->birdTimeline());
    EXPECT_FALSE(s->buttonTimeline()->isPlaying());
    EXPECT_FALSE(s->birdTimeline()->isPlaying());
    EXPECT_EQ(s->buttonTimeline()->getCurrentFrame(), 0);
    EXPECT_TRUE(s->buttonTimeline()->hasAnimation("ButtonAni"));
    EXPECT_TRUE(s->birdTimeline()->hasAnimation("BirdAni"));
    // Home, sound button and trail come only with the entry.
    EXPECT_EQ(s->homeButton(), nullptr);
    EXPECT_EQ(s->touchTrail(), nullptr);
}

TEST(Selection, EntryAddsDialogSoundInterstitialBannerTrailAndHome) {
    Rig rig;
    rig.te.frames(1);  // the fade begins: the selection is entered
    GamePlaySceneSelection* s = rig.layer;

    // Exit dialog (opens the gate), interstitial ("BigBannerload"), banner ("BigBannerCross").
    std::vector<std::string> keys;
    for (const auto& e : rig.te.eventsOf("set")) keys.push_back(e.str("key"));
    auto at = [&](const std::string& k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
    ASSERT_LT(at("touchState"), static_cast<long>(keys.size()));
    ASSERT_LT(at("BigBannerCross"), static_cast<long>(keys.size()));
    EXPECT_LT(at("touchState"), at("BigBannerload"));
    EXPECT_LT(at("BigBannerload"), at("BigBannerCross"));

    ASSERT_NE(rig.te.find("exitMenu"), nullptr);
    EXPECT_EQ(rig.te.find("exitMenu")->getLocalZOrder(), 30);
    EXPECT_EQ(rig.te.find("exitMenu")->getGlobalZOrder(), 10);
    ASSERT_NE(rig.te.find("BigBannerPromotion"), nullptr);
    EXPECT_EQ(rig.te.find("BigBannerPromotion")->getLocalZOrder(), 31);
    ASSERT_NE(s->music.loadingPicture, nullptr);
    EXPECT_EQ(s->music.loadingPicture->getLocalZOrder(), 33);

    ASSERT_NE(s->music.soundButton, nullptr);
    EXPECT_EQ(s->music.soundButton->getPosition(), (engine::Vec2{600, 45}));
    EXPECT_TRUE(s->music.soundMenu->isVisible());
    ASSERT_NE(s->homeButton(), nullptr);
    EXPECT_EQ(s->homeButton()->getPosition(), kHome);
    EXPECT_EQ(s->homeButton()->getLocalZOrder(), 1);
    EXPECT_EQ(s->forwardButton(), nullptr);
    EXPECT_TRUE(s->frameEmitters().empty());
    ASSERT_NE(s->touchTrail(), nullptr);
    EXPECT_EQ(s->touchTrail()->getLocalZOrder(), 6);
    EXPECT_EQ(s->touchTrail()->getPosition(), (engine::Vec2{480, 320}));
    EXPECT_FALSE(s->touchTrail()->isActive());
    ASSERT_NE(s->moreAppsButton(), nullptr);
    EXPECT_EQ(s->moreAppsButton()->getName(), "apppromotionbtn");
    EXPECT_TRUE(s->sceneBusy);  // the banner wait runs
}

TEST(Selection, HousesOpenHalfASecondAfterTheFadeIn) {
    Rig rig;
    rig.te.advance(0.6);
    const double ready = rig.readyAt();
    ASSERT_GT(ready, 0.0);
    // The fade-in's end silences whatever was playing.
    bool stoppedAtReady = false;
    for (const auto& e : rig.te.eventsOf("effects-stop")) stoppedAtReady |= std::abs(e.t - ready) < 1e-6;
    EXPECT_TRUE(stoppedAtReady);

    // Free the scene by hand so that only the houses' own flags stand in the way.
    rig.layer->sceneBusy = false;
    rig.te.clearEvents();
    const engine::Vec2 house1 = rig.te.centreOf("house1");
    EXPECT_TRUE(rig.te.tap(house1));  // claimed: only the trail moves
    EXPECT_EQ(rig.layer->touchTrail()->getPosition(), house1);
    EXPECT_TRUE(rig.scenesAsked().empty());
    EXPECT_FALSE(rig.layer->houseOpen[0]);

    while (rig.te.now() + 1e-9 < ready + 0.5 - 1.0 / 30) rig.te.frames(1);
    EXPECT_FALSE(rig.layer->houseOpen[3]);
    EXPECT_EQ(rig.effectsOf("sounds/game-mode-choose.mp3"), 0);
    rig.te.frames(1);
    EXPECT_EQ(rig.layer->houseOpen, std::vector<bool>(rig.layer->houseCount(), true));
    EXPECT_EQ(rig.effectsOf("sounds/game-mode-choose.mp3"), 1);
    std::set<std::string> looping;
    for (const auto& e : rig.te.eventsOf("anim"))
        if (e.str("node") == "selection" && e.flag("loop")) looping.insert(e.str("name"));
    EXPECT_EQ(looping, (std::set<std::string>{"ButtonAni", "BirdAni"}));
    EXPECT_TRUE(rig.layer->buttonTimeline()->isPlaying());
    EXPECT_TRUE(rig.layer->birdTimeline()->isPlaying());
}

TEST(Selection, HousesWaitForTheBigBannerToClose) {
    Rig rig;
    rig.untilHousesOpen();
    rig.te.clearEvents();
    rig.te.advance(8.0);  // polls come and go
    EXPECT_FALSE(rig.te.tap(rig.te.centreOf("house2")));
    EXPECT_TRUE(rig.scenesAsked().empty());
    EXPECT_TRUE(rig.layer->sceneBusy);

    rig.te.tapNode(kCross);
    EXPECT_TRUE(rig.settings().getBool("BigBannerCross", false));
    EXPECT_TRUE(rig.layer->sceneBusy);  // the scene sees it on its own next poll
    rig.te.advance(2.0);
    EXPECT_FALSE(rig.layer->sceneBusy);
    rig.te.clearEvents();
    EXPECT_FALSE(rig.te.tap(rig.te.centreOf("house2")));
    EXPECT_EQ(rig.scenesAsked(), (std::vector<std::string>{"Activity2"}));
}

TEST(Selection, EachHouseLeadsToItsActivity) {
    for (int n = 1; n <= 4; ++n) {  // the four houses of activities.json
        SCOPED_TRACE(n);
        Rig rig;
        rig.untilLive();
        rig.te.clearEvents();
        EXPECT_FALSE(rig.te.tap(rig.te.centreOf("house" + std::to_string(n))));  // not claimed
        EXPECT_EQ(rig.scenesAsked(), (std::vector<std::string>{"Activity" + std::to_string(n)}));
        EXPECT_TRUE(rig.layer->sceneBusy);
        EXPECT_FALSE(rig.layer->houseOpen[n - 1]);
        EXPECT_EQ(rig.te.engine().events().listenerCount(), 0u);
        // Effects stopped, then the click, then the change.
        std::vector<std::string> order;
        for (const auto& e : rig.te.events()) {
            if (e.ev == "effects-stop") order.push_back("stop");
            if (e.ev == "effect") order.push_back(e.str("file"));
            if (e.ev == "scene") order.push_back("scene");
        }
        EXPECT_EQ(order, (std::vector<std::string>{"stop", "sounds/selection.mp3", "scene"}));
        rig.te.advance(0.6);
        EXPECT_EQ(rig.te.engine().director().getRunningScene()->getChildren().front()->getName(),
                  "Activity" + std::to_string(n));
    }
}

TEST(Selection, OverlappingHousesGoInTheOrderOneToFour) {
    {
        // The shipped meadow: houses 1 and 2 share a strip.
        Rig rig;
        rig.untilLive();
        rig.te.clearEvents();
        const engine::Vec2 shared{254, 300};
        ASSERT_TRUE(rig.layer->houses[0]->getBoundingBox().containsPoint(shared));
        ASSERT_TRUE(rig.layer->houses[1]->getBoundingBox().containsPoint(shared));
        rig.te.tap(shared);
        EXPECT_EQ(rig.scenesAsked(), (std::vector<std::string>{"Activity1"}));
    }
    // Houses first..4 stacked on one spot, the others away: the lowest number wins.
    for (int first = 1; first <= 4; ++first) {
        SCOPED_TRACE(first);
        Rig rig;
        rig.untilLive();
        for (int i = 0; i < 4; ++i) rig.layer->houses[i]->setPosition(i + 1 < first ? -600.f : 480.f, 300.f);
        rig.te.clearEvents();
        rig.te.tap({480, 400});
        EXPECT_EQ(rig.scenesAsked(), (std::vector<std::string>{"Activity" + std::to_string(first)}));
    }
}

TEST(Selection, HomeIsTestedBeforeTheHousesAndLeadsToTheMainMenu) {
    Rig rig;
    rig.untilLive();
    rig.layer->houses[0]->setPosition(kHome.x, kHome.y - 20.f);
    ASSERT_TRUE(rig.layer->houses[0]->getBoundingBox().containsPoint(kHome));
    rig.te.clearEvents();
    EXPECT_FALSE(rig.te.tap(kHome));
    EXPECT_EQ(rig.scenesAsked(), (std::vector<std::string>{"MainMenuFixture"}));
    EXPECT_EQ(rig.effectsOf("sounds/selection.mp3"), 1);
    EXPECT_EQ(rig.te.engine().events().listenerCount(), 0u);
}

TEST(Selection, ASecondTapDuringTheFadeOutReachesNothing) {
    Rig rig;
    rig.untilLive();
    rig.te.clearEvents();
    rig.te.tap(rig.te.centreOf("house3"));
    EXPECT_EQ(rig.te.engine().events().listenerCount(), 0u);
    // During the fade the old screen still stands; nothing of it hears a tap.
    EXPECT_FALSE(rig.te.tap(rig.layer->houses[0]->getBoundingBox().origin + engine::Vec2{100, 100}));
    EXPECT_FALSE(rig.te.tap(kHome));
    EXPECT_EQ(rig.scenesAsked(), (std::vector<std::string>{"Activity3"}));
    EXPECT_EQ(rig.effectsOf("sounds/selection.mp3"), 1);  // not even the banner clicks
    rig.te.advance(0.6);
    EXPECT_EQ(rig.te.engine().director().getRunningScene()->getChildren().front()->getName(), "Activity3");
}

TEST(Selection, MoreAppsKeepsTheHousesQuietUntilItsOverlayIsClosed) {
    Rig rig;
    rig.untilLive();
    rig.te.clearEvents();
    EXPECT_TRUE(rig.te.tapNode("apppromotionbtn"));  // no house there: the touch is claimed
    EXPECT_TRUE(rig.layer->sceneBusy);
    EXPECT_FALSE(rig.settings().getBool("MoreAppClick", true));
    ASSERT_NE(rig.te.find("GamePlay"), nullptr);
    EXPECT_EQ(rig.te.find("GamePlay")->getLocalZOrder(), 31);

    rig.te.advance(5.0);
    EXPECT_TRUE(rig.te.tap(rig.te.centreOf("house1")));  // taken by the overlay over it
    EXPECT_TRUE(rig.scenesAsked().empty());

    rig.te.tapNode("GamePlay/moreappPromotionland/crossbtn");
    EXPECT_TRUE(rig.settings().getBool("MoreAppClick", false));
    rig.te.advance(2.0);  // at most one poll later
    EXPECT_FALSE(rig.layer->sceneBusy);
    EXPECT_FALSE(rig.te.tap(rig.te.centreOf("house1")));
    EXPECT_EQ(rig.scenesAsked(), (std::vector<std::string>{"Activity1"}));
}

TEST(Selection, AHouseWithoutItsActivityLogsOnceAndTheScreenStays) {
    Rig rig({1, 3, 4});
    rig.untilLive();
    const std::size_t listeners = rig.te.engine().events().listenerCount();
    rig.te.clearEvents();
    EXPECT_TRUE(rig.te.tap(rig.te.centreOf("house2")));  // kept, so the trail follows
    EXPECT_TRUE(rig.te.tap(rig.te.centreOf("house2")));
    int lines = 0;
    for (const auto& e : rig.te.eventsOf("log")) lines += e.str("text") == "house 2: its activity is not here yet";
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(rig.scenesAsked().empty());
    EXPECT_EQ(rig.te.engine().events().listenerCount(), listeners);
    EXPECT_FALSE(rig.layer->sceneBusy);
    EXPECT_TRUE(rig.layer->houseOpen[1]);
    EXPECT_EQ(rig.effectsOf("sounds/selection.mp3"), 2);  // only the banner's clicks

    // The other houses still work.
    rig.te.tap(rig.te.centreOf("house3"));
    EXPECT_EQ(rig.scenesAsked(), (std::vector<std::string>{"Activity3"}));
}
