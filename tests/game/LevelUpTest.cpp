// game::LevelUp over a stand-in activity layer, with the fixture "levelUpMenu.csb": home
// centred at (300, 160), replay at (400, 160), next at (620, 160), each 120 x 100, so home
// and replay overlap between x 340 and 360.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/Menu.h"
#include "game/reward/LevelUp.h"
#include "game/reward/SceneTargets.h"
#include "game/toolkit/ActivityOrder.h"
#include "tests/support/TestEngine.h"

using engine::Vec2;
using game::LevelUp;
using game::SceneTargets;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

// Tap points in design coordinates, worked out from the fixture's boxes of 120 x 100 around each
// centre. home covers x 240 to 360, so its centre lies clear of replay, which starts at 340.
constexpr Vec2 kHome{300.f, 160.f};
// replay covers x 340 to 460. A point at 420 is 60 units past home's right edge, so a hit here can
// only mean replay.
constexpr Vec2 kReplay{420.f, 160.f};
// x 350 lies in both boxes, so the scene that follows shows which button is tested first.
constexpr Vec2 kHomeAndReplay{350.f, 160.f};
constexpr Vec2 kNext{620.f, 160.f};
constexpr Vec2 kNowhere{800.f, 520.f};
// One step of the test clock. A timed step runs on the first frame at or after its moment, so the
// checks allow up to one frame of delay.
constexpr double kFrame = 1.0 / 30;

// Indexed by activity number. Activities count from 1, so slot 0 is only a filler and the highest
// usable index is 4. The expectations below repeat these names as literals, so a rename has to be
// made in both places.
const char* const kActivityLayers[] = {"", "GamePlaySceneWakeUp", "GamePlaySceneTreatment", "GamePlaySceneEating",
                                       "GamePlayScenceDressUp"};

TestEngineOptions rewardOptions() {
    return testing_support::fixtureOptions("game/reward", testing_support::TestSettings::Memory, true);
}

// The name goes to the layer, not to the scene, and it is the name that the "scene" and
// "scene-ready" events are compared with later.
std::unique_ptr<engine::Scene> standInScene(const std::string& layerName) {
    auto scene = engine::Scene::create();
    scene->addChild(engine::Layer::create(), 0, layerName);
    return scene;
}

// An activity layer that has just finished: it claims the touches it gets (as the activity
// scenes do) and counts them, and holds the overlay at z-order 5.
struct RewardStage {
    RewardStage() : te(rewardOptions()) {
        for (const char* path : {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"})
            te.engine().files().addSearchPath(path);
        te.engine().files().addSearchPath(FAWNCARE_TEST_ASSETS);  // the order of the activities
    }

    // SceneTargets is one shared instance and the builders capture this stage, so they may only be
    // called while the stage lives. Registering builds nothing: `built` grows when a builder runs,
    // which lets a test tell that no scene was even prepared.
    void registerTargets() {
        SceneTargets& targets = SceneTargets::instance();
        targets.setSelection([this] {
            built.push_back("GamePlaySceneSelection");
            return standInScene("GamePlaySceneSelection");
        });
        // n is captured by value. A reference would outlive the loop variable and be read when the
        // button is tapped.
        for (int n = 1; n <= 4; ++n)
            targets.setActivity(n, [this, n] {
                built.push_back(kActivityLayers[n]);
                return standInScene(kActivityLayers[n]);
            });
    }

    // Puts the overlay over a running activity, in the order the game would: host layer, its touch
    // listener, the running scene, then the overlay and showLevel(). `activity` must be 1 to 4,
    // since it indexes kActivityLayers.
    LevelUp* showOver(int activity, engine::Menu* menu = nullptr) {
        auto scene = engine::Scene::create();
        host = scene->addChild(engine::Layer::create(), 0, kActivityLayers[activity]);
        auto listener = std::make_unique<engine::EventListenerTouchOneByOne>();
        // Returning true claims the touch, and this is why te.tap() reports true when the overlay
        // lets a touch through. The counter tells such touches from ones that never came this far.
        listener->onTouchBegan = [this](engine::Touch&) {
            ++hostTouches;
            return true;
        };
        te.engine().events().addEventListenerWithSceneGraphPriority(std::move(listener), host);
        te.engine().director().runWithScene(std::move(scene));
        overlay = host->addChild(LevelUp::createLevelUp(menu, host, activity), 5);
        overlay->showLevel();
        // Taken before any frame runs, so it is the zero point for the times measured in the
        // sequence test.
        shownAt = te.now();
        return overlay;
    }

    void waitUntilReady() {
        te.advance(1.5);
        ASSERT_TRUE(overlay->isMenuReady());
        te.clearEvents();
    }

    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : te.eventsOf("effect")) out.push_back(e.str("file"));
        return out;
    }
    std::vector<std::string> sceneChanges() const {
        std::vector<std::string> out;
        for (const auto& e : te.eventsOf("scene")) out.push_back(e.str("name"));
        return out;
    }
    // Null both when no node has that path and when the node is not a particle system, so callers
    // check it before use.
    engine::ParticleSystem* emitter(const char* name) const {
        return dynamic_cast<engine::ParticleSystem*>(te.find(std::string("LevelUp/levelUpMenu/") + name));
    }

    TestEngine te;
    // host and overlay are borrowed from the scene handed to the director. Once a button has
    // changed the scene they may be gone, so tests then read the trace and the counters instead.
    engine::Layer* host = nullptr;
    LevelUp* overlay = nullptr;
    double shownAt = 0;
    int hostTouches = 0;
    std::vector<std::string> built;
};

// Gives each TEST_F a fresh stage. RewardStage stays a plain struct so that the table test below
// can also create one per row.
class LevelUpTest : public ::testing::Test, protected RewardStage {};

TEST_F(LevelUpTest, BuildsThePanelWithItsEmittersStopped) {
    registerTargets();
    // A menu handed to the overlay is taken out of play at once, both disabled and hidden, before
    // a single frame has run.
    auto menu = engine::Menu::create();
    LevelUp* levelUp = showOver(2, menu.get());
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(levelUp->getName(), "LevelUp");
    EXPECT_EQ(levelUp->getActivityNumber(), 2);
    EXPECT_EQ(levelUp->getHostLayer(), host);
    EXPECT_FALSE(levelUp->isMenuReady());

    engine::Node* root = te.find("LevelUp/levelUpMenu");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), (Vec2{480.f, 320.f}));
    EXPECT_EQ(root->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(root->getLocalZOrder(), 15);
    EXPECT_FLOAT_EQ(root->getGlobalZOrder(), 10.f);
    // The panel's space lies on the overlay's, which is the design space here.
    EXPECT_EQ(te.centreOf("LevelUp/levelUpMenu/home"), kHome);
    for (const char* name : {"heart0", "heart1", "star"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(emitter(name), nullptr);
        EXPECT_FALSE(emitter(name)->isActive());
    }
}

TEST_F(LevelUpTest, RewardSequenceTimesAndSilenceUntilReady) {
    registerTargets();
    showOver(3);
    // firstActive starts at -1, meaning not yet seen, and is written once, on the first pass that
    // finds the emitter active.
    struct Moment {
        const char* emitter;
        double at;
        double firstActive = -1;
    };
    Moment moments[] = {{"heart0", 0.33}, {"heart1", 0.48}, {"star", 1.48}};
    double readyAt = -1;
    // Sixty frames are 2 s, enough to pass the last moment at 1.48 s. Expected frames are 10 for
    // heart0 (0.333 s), 15 for heart1 (0.5 s) and 45 for star (1.5 s).
    for (int frame = 1; frame <= 60; ++frame) {
        if (frame == 20 || frame == 43) {  // 0.667 s and 1.433 s: too early, nothing answers
            EXPECT_TRUE(te.tap(kHome));
            // A tap takes two frames, down and up, so the counter skips one to keep the total at
            // 60. The second tap thus ends on frame 44 at 1.467 s, the last frame before the
            // buttons are ready.
            frame += 1;
        } else {
            te.frames(1);
        }
        for (Moment& m : moments)
            if (m.firstActive < 0 && emitter(m.emitter)->isActive()) m.firstActive = te.now() - shownAt;
        if (readyAt < 0 && overlay->isMenuReady()) readyAt = te.now() - shownAt;
    }
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.emitter);
        // The small margin absorbs rounding in the summed frame times. The upper bound is strict:
        // a whole frame late is a failure.
        EXPECT_GE(m.firstActive, m.at - 1e-6);
        EXPECT_LT(m.firstActive, m.at + kFrame);
    }
    EXPECT_GE(readyAt, 1.48 - 1e-6);
    EXPECT_LT(readyAt, 1.48 + kFrame);

    EXPECT_EQ(effects(), (std::vector<std::string>{"sounds/when-sparkles-drop.mp3", "sounds/congratulation.mp3"}))
        << "the early taps made no click";
    EXPECT_TRUE(sceneChanges().size() == 1u) << "only the stand-in scene itself";
    EXPECT_EQ(hostTouches, 2) << "touches pass through to the activity below";
    auto effectEvents = te.eventsOf("effect");
    // The sparkle sound belongs to the first frame after showLevel(), the congratulation to the
    // very frame in which the buttons become ready.
    EXPECT_NEAR(effectEvents[0].t - shownAt, kFrame, 1e-6);
    EXPECT_NEAR(effectEvents[1].t - shownAt, readyAt, 1e-6);

    auto anims = te.eventsOf("anim");
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[0].str("node"), "levelUpMenu");
    EXPECT_EQ(anims[0].str("name"), "ToyRewardGiven");
    EXPECT_FALSE(anims[0].flag("loop", true));
    EXPECT_EQ(anims[1].str("name"), "TextAni");
    EXPECT_TRUE(anims[1].flag("loop"));
    EXPECT_NEAR(anims[1].t - shownAt, readyAt, 1e-6);
    EXPECT_TRUE(te.eventsOf("frame").empty()) << "the timeline is never paused";
}

TEST_F(LevelUpTest, ATouchOffTheButtonsOnlyClicks) {
    registerTargets();
    showOver(1);
    waitUntilReady();
    EXPECT_TRUE(te.tap(kNowhere));
    EXPECT_TRUE(te.tap(kNowhere));
    EXPECT_EQ(effects(), (std::vector<std::string>{"sounds/selection.mp3", "sounds/selection.mp3"}));
    EXPECT_TRUE(sceneChanges().empty());
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(hostTouches, 2);
}

// Each row taps one point and names the scene it must lead to. next depends on the activity just
// finished, replay repeats it, and home ignores it.
TEST(LevelUp, ButtonsLeadToTheirScenes) {
    struct Case {
        const char* name;
        int activity;
        Vec2 at;
        const char* leadsTo;  // nullptr: no scene change
        bool hideNext = false;
    };
    const Case cases[] = {
        {"home", 3, kHome, "GamePlaySceneSelection"},
        {"home is tested first", 3, kHomeAndReplay, "GamePlaySceneSelection"},
        {"replay rebuilds eating", 3, kReplay, "GamePlaySceneEating"},
        {"next after eating is dress-up", 3, kNext, "GamePlayScenceDressUp"},
        {"next after wake-up is treatment", 1, kNext, "GamePlaySceneTreatment"},
        {"replay treatment", 2, kReplay, "GamePlaySceneTreatment"},
        {"hidden next", 3, kNext, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardStage s;  // a fresh engine per case: a button ends the scene
        s.registerTargets();
        s.showOver(c.activity);
        // Hidden but still in place: the tap falls inside the box of next, so only its visibility
        // can keep it from answering.
        if (c.hideNext) s.te.find("LevelUp/levelUpMenu/next")->setVisible(false);
        s.waitUntilReady();

        // Without a scene change the activity below gets the touch and claims it; a button
        // that leaves removes its listener first.
        EXPECT_EQ(s.te.tap(c.at), c.leadsTo == nullptr);
        // Exactly one click per touch, whether or not a button is hit.
        EXPECT_EQ(s.effects(), std::vector<std::string>{"sounds/selection.mp3"});
        if (c.leadsTo) {
            EXPECT_EQ(s.sceneChanges(), std::vector<std::string>{c.leadsTo});
            EXPECT_EQ(s.built, std::vector<std::string>{c.leadsTo});
            EXPECT_EQ(s.te.engine().events().listenerCount(), 0u) << "every listener is removed";
            // The change is announced at the tap, but "scene-ready" follows only when the
            // transition is over, so the row lets 0.6 s pass first.
            s.te.advance(0.6);
            auto ready = s.te.eventsOf("scene-ready");
            ASSERT_EQ(ready.size(), 1u);
            EXPECT_EQ(ready[0].str("name"), c.leadsTo);
        } else {
            EXPECT_TRUE(s.sceneChanges().empty());
            EXPECT_TRUE(s.te.tap(kNowhere)) << "still listening";
            EXPECT_EQ(s.effects().size(), 2u);
        }
    }
}

// registerTargets() is left out on purpose. Three taps give three clicks but only two log lines,
// because the second tap on home repeats a report already made.
TEST_F(LevelUpTest, AButtonWithoutARegisteredSceneDoesNothingAndSaysSoOnce) {
    showOver(3);
    waitUntilReady();
    te.tap(kHome);
    te.tap(kHome);
    te.tap(kReplay);
    EXPECT_EQ(effects().size(), 3u) << "each touch still clicks";
    EXPECT_TRUE(sceneChanges().empty());
    std::vector<std::string> logs;
    for (const auto& e : te.eventsOf("log"))
        if (e.str("text").rfind("no scene", 0) == 0) logs.push_back(e.str("text"));
    EXPECT_EQ(logs, (std::vector<std::string>{"no scene registered for the selection screen",
                                              "no scene registered for activity 3"}));
    EXPECT_EQ(hostTouches, 3) << "the listeners stayed";

    // Registered later (start-up order does not matter): the button works now.
    registerTargets();
    te.tap(kHome);
    EXPECT_EQ(sceneChanges(), std::vector<std::string>{"GamePlaySceneSelection"});
}

TEST_F(LevelUpTest, RunSceneNumberKnowsTheActivitiesOfTheOrderOnly) {
    registerTargets();
    LevelUp* levelUp = showOver(1);
    te.clearEvents();
    // Activities count from 1, so size + 1 is the first number that is not in the order: with four
    // entries that is 5.
    const int pastTheLast = static_cast<int>(game::ActivityOrder::instance().entries().size()) + 1;
    for (int n : {0, pastTheLast, -1}) levelUp->runSceneNumber(n);
    // Scene changes are taken when a frame runs, so without this step an empty trace would prove
    // nothing.
    te.frames(1);
    EXPECT_TRUE(sceneChanges().empty());
    for (const auto& e : te.eventsOf("log"))
        EXPECT_NE(e.str("text").rfind("no scene", 0), 0u) << "no such activity: nothing to report";

    // Asked in one frame, the changes are taken one after the other.
    for (int n = 1; n <= 4; ++n) levelUp->runSceneNumber(n);
    te.frames(1);
    EXPECT_EQ(sceneChanges(), (std::vector<std::string>{"GamePlaySceneWakeUp", "GamePlaySceneTreatment",
                                                        "GamePlaySceneEating", "GamePlayScenceDressUp"}));
}

}  // namespace

// The panel's timeline is an action of its tree: stopping the tree's actions ends it, and the
// overlay's handle then reads null instead of pointing at a freed timeline.
TEST_F(LevelUpTest, ATimelineStoppedWithItsTreeLeavesNoDanglingHandle) {
    registerTargets();
    LevelUp* levelUp = showOver(1);
    ASSERT_NE(levelUp->getTimeline(), nullptr);
    te.find("LevelUp/levelUpMenu")->stopAllActions();
    // Some frames must run before the stopped timeline is dropped and the handle can be seen to
    // read null.
    te.advance(0.1);
    EXPECT_EQ(levelUp->getTimeline(), nullptr);
    te.advance(5.0);  // the reward sequence runs on without it
}

TEST_F(LevelUpTest, AfterTheLastActivityOfTheOrderThereIsNoNext) {
    // (The menus of the others lead on: "next after eating is dress-up" above.)
    registerTargets();
    // The last activity's number equals the size of the order. It also indexes kActivityLayers in
    // showOver(), so a longer order needs more names there.
    const int last = static_cast<int>(game::ActivityOrder::instance().entries().size());
    LevelUp* levelUp = showOver(last);
    waitUntilReady();
    // next must be missing from the offers as well as invisible, so that neither the touch test
    // nor the picture suggests a further activity.
    for (const game::Offer& o : levelUp->offers()) EXPECT_NE(o.thing->getName(), "next");
    EXPECT_FALSE(te.find("levelUpMenu/next")->isVisible());
}
