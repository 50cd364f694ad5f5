// The eating scene on the shipped "eating.csb": what it builds, the start after the banner,
// each play step's moves and waits as a child sees them, the strict order of the gates, and
// where home and next lead from every state of the chain.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/frame/Snapshot.h"
#include "game/reward/SceneTargets.h"
#include "tests/game/EatingFixture.h"

using namespace eating_fixture;

namespace {

constexpr double kHalfFrame = kFrame / 2;
constexpr const char* kStart = "sounds/eating/speaking/start.mp3";
constexpr const char* kSelect = "sounds/selection.mp3";
constexpr const char* kCompletion = "sounds/completion.mp3";

// The hand nudges by (1, -10) every 0.4 s; in the frame it is placed it has taken one step.
void expectHandAt(const GamePlaySceneEating& s, Vec2 at) {
    EXPECT_TRUE(s.hand->isVisible());
    EXPECT_NEAR(s.hand->getPositionX(), at.x, 1.0);
    EXPECT_NEAR(s.hand->getPositionY(), at.y, 1.0);
}

bool isExpression(const std::string& file) { return file.rfind("sounds/expressions/", 0) == 0; }

}  // namespace

TEST(EatingScene, SetUpClosesEveryGateAndLaysOutTheFrame) {
    Rig r(false);
    GamePlaySceneEating& s = *r.s;
    ASSERT_NE(s.root, nullptr);
    EXPECT_EQ(s.root->getParent(), &s);
    EXPECT_EQ(s.root->getLocalZOrder(), 0);
    for (engine::Node* n : {s.deer, s.girl, s.btns, s.dummyFace, s.dummyDeer, s.dummyGirl, s.car}) EXPECT_NE(n, nullptr);
    for (int i = 0; i < GamePlaySceneEating::kButtons; ++i) {
        EXPECT_NE(s.btn[i], nullptr) << i;
        EXPECT_NE(s.btnItem[i], nullptr) << i;
        EXPECT_FALSE(s.itemButtonOpen[i]);
    }
    for (int i = 0; i < GamePlaySceneEating::kFoods; ++i) {
        EXPECT_NE(s.food[i], nullptr) << i;
        EXPECT_EQ(s.foodStartFrame[i], 370 + 170 * i);
        EXPECT_EQ(s.foodHome[i], (Vec2{0, 0}));
        EXPECT_FALSE(s.foodOpen[i]);
    }
    EXPECT_EQ(s.carriedFood(), -1);
    EXPECT_EQ(r.openGates(), 0);
    EXPECT_EQ(s.homeButton()->getPosition(), (Vec2{40, 420}));
    EXPECT_EQ(s.homeButton()->getLocalZOrder(), 1);
    EXPECT_EQ(s.forwardButton()->getPosition(), (Vec2{40, 340}));
    EXPECT_EQ(s.forwardButton()->getLocalZOrder(), 1);
    EXPECT_EQ(s.forwardButton()->getScale(), 1.f);
    EXPECT_EQ(s.snapshot()->camera()->getPosition(), (Vec2{40, 260}));
    EXPECT_EQ(s.snapshot()->camera()->getScale(), 0.f);
    EXPECT_EQ(s.music.soundButton->getParent()->getPosition() + s.music.soundButton->getPosition(), (Vec2{40, 500}));
    for (engine::ParticleSystem* e : {s.touchTrail(), s.successBurst()}) {
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->isActive());
        EXPECT_EQ(e->getLocalZOrder(), 6);
        EXPECT_EQ(e->getPosition(), (Vec2{480, 320}));
    }
    EXPECT_FALSE(s.hand->isVisible());
    EXPECT_EQ(s.hand->getLocalZOrder(), 5);
    EXPECT_EQ(s.hand->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(s.mainTimeline->isPlaying());
    EXPECT_EQ(s.mainTimeline->getCurrentFrame(), 0);
    EXPECT_FALSE(s.btnsTimeline->isPlaying());
    EXPECT_EQ(r.timelineOf("deer"), (std::vector<std::string>{"frame 0", "Breathing loop"}));
    EXPECT_EQ(r.timelineOf("girl"), (std::vector<std::string>{"frame 0", "Breathing loop"}));
}

TEST(EatingScene, TheStartWaitsForTheBannerThenCallsButtonOne) {
    Rig r(false);
    r.te.advance(6.0);
    EXPECT_TRUE(r.s->sceneBusy);
    EXPECT_FALSE(r.te.down(Rig::centreOf(r.s->btn[0])));
    EXPECT_EQ(r.effectCount(kStart), 0);

    r.closeBanner();
    const double t0 = r.bannerPassedAt;
    r.te.clearEvents();
    ASSERT_TRUE(r.runUntil([&] { return r.s->itemButtonOpen[0]; }, 3.0));
    const double open = r.te.now();
    EXPECT_EQ(r.effects(), (std::vector<std::string>{kStart}));
    EXPECT_NEAR(r.timeOf("effect", "file", kStart) - t0, 0.7, kHalfFrame);
    EXPECT_NEAR(r.timeOf("anim", "name", "btnsCome") - t0, 0.7, kHalfFrame);
    EXPECT_NEAR(r.timeOf("anim", "name", "btnAni1") - t0, 2.0, kHalfFrame);
    EXPECT_EQ(r.timelineOf("btns"), (std::vector<std::string>{"btnsCome", "btnAni1 loop"}));
    // the gate opens in the frame the call for attention starts, not before
    EXPECT_NEAR(open - r.timeOf("anim", "name", "btnAni1"), 0.0, kHalfFrame);
    EXPECT_EQ(r.openGates(), 1);
}

// One row per step of the play items: what each timeline is told, how long until the
// success, how long until the next gate, and where the hand points then.
struct StepCase {
    Stage stage;
    std::vector<std::string> girl, deer, bar, main;
    double toSuccess;  // < 0: a set-up, no success
    bool handAfter;    // the hand points at the next target
    Vec2 hand;
};

TEST(EatingScene, EachPlayStepRunsItsMovesAndWaitsInOrder) {
    const std::vector<StepCase> cases = {
        {Stage::Button1, {"frame 550"}, {}, {"frame 50"}, {}, -1, true, {242, 250}},
        {Stage::Girl, {"frisbeeAni", "MainAni"}, {"MainAni"}, {"btnAni2 loop"}, {}, 6.6666, false, {}},
        {Stage::Button2, {}, {"frame 550"}, {"frame 50"}, {}, -1, true, {555, 135}},
        {Stage::Ball1, {"MainAni"}, {"ballAni"}, {}, {}, 6.6666, true, {555, 135}},
        {Stage::Ball2, {"MainAni"}, {"ballAni", "frame 250"}, {"btnAni3 loop"}, {}, 6.6666, false, {}},
        {Stage::Button3, {}, {"frame 750"}, {"frame 50"}, {}, -1, true, {600, 150}},
        {Stage::Holo1, {"MainAni"}, {"holoAni"}, {}, {}, 6.6666, true, {600, 150}},
        {Stage::Holo2, {"MainAni"}, {"holoAni", "frame 250"}, {"btnAni4 loop"}, {}, 6.6666, false, {}},
        {Stage::Button4, {}, {}, {"frame 50"}, {"carComeIn"}, -1, true, {201, 156}},
        {Stage::Car1, {"MainAni"}, {"MainAni"}, {}, {"carMove1"}, 3.333, true, {785, 150}},
        {Stage::Car2, {"MainAni"}, {"MainAni"}, {"btnAni5 loop"}, {"carMove2"}, 3.333, false, {}},
        {Stage::Button5, {}, {}, {"frame 0"}, {"tableCome", "foodAni1 loop"}, -1, false, {}},
    };
    Rig r;
    for (const StepCase& c : cases) {
        SCOPED_TRACE(int(c.stage));
        ASSERT_NO_FATAL_FAILURE(r.reach(c.stage));
        r.te.clearEvents();
        ASSERT_TRUE(r.tapOn(r.targetOf(c.stage)));
        const double tapped = r.te.now() - kFrame;  // the down's frame
        EXPECT_FALSE(r.gateOpen(c.stage));
        if (c.toSuccess > 0) {
            EXPECT_FALSE(r.s->hand->isVisible());  // a play hides the hand at once
        }
        const Stage next = Stage(int(c.stage) + 1);
        int mostOpen = 0;
        ASSERT_TRUE(r.runUntil([&] {
            if (r.gateOpen(next)) return true;
            mostOpen = std::max(mostOpen, r.openGates());
            return false;
        }, 10.0));
        const double opened = r.te.now();  // the frame that opened it
        EXPECT_EQ(mostOpen, 0);  // nothing is open while the step runs
        EXPECT_EQ(r.openGates(), 1);
        EXPECT_EQ(r.timelineOf("girl"), c.girl);
        EXPECT_EQ(r.timelineOf("deer"), c.deer);
        EXPECT_EQ(r.timelineOf("btns"), c.bar);
        EXPECT_EQ(r.timelineOf("eating"), c.main);
        EXPECT_NEAR(r.timeOf("effect", "file", kSelect), tapped, kHalfFrame);
        if (c.toSuccess > 0) {
            const double success = r.timeOf("effect", "file", kCompletion);
            EXPECT_NEAR(success - tapped, c.toSuccess, kHalfFrame);
            EXPECT_NEAR(opened - success, 1.0, kHalfFrame);
            // the voice, the burst and its sound come together
            const std::vector<std::string> fx = r.effects();
            ASSERT_EQ(fx.size(), 3u);
            EXPECT_TRUE(isExpression(fx[1])) << fx[1];
            EXPECT_EQ(fx[2], kCompletion);
            // the timelines' later moves come at the success, the call for attention with the gate
            // the step's first moves come with the sequence's first step, a frame after the tap
            const double first = r.timeOf("anim", "name", c.deer.empty() ? "carMove1" : c.deer[0]);
            EXPECT_NEAR(first - tapped, kFrame, kHalfFrame);
        } else {
            EXPECT_NEAR(opened - tapped, 1.0, kHalfFrame);
            EXPECT_EQ(r.effects(), (std::vector<std::string>{kSelect}));
        }
        if (c.handAfter) {
            expectHandAt(*r.s, c.hand);
        } else if (c.toSuccess > 0) {
            EXPECT_FALSE(r.s->hand->isVisible());
        }
        r.played(c.stage);
    }
}

TEST(EatingScene, ATapOnAClosedGateDoesNothingButTheTrail) {
    // At every gate of the play items, and while each step runs, a tap on any target but the
    // open one starts nothing: the buttons go strictly 1 to 5 and the girl answers once.
    Rig r;
    auto tapEverythingBut = [&](engine::Node* open, const char* when) {
        SCOPED_TRACE(when);
        const std::vector<bool> before = [&] {
            std::vector<bool> g;
            for (int st = 0; st < int(Stage::End); ++st) g.push_back(r.gateOpen(Stage(st)));
            return g;
        }();
        for (int st = 0; st < kFirstFood; ++st) {
            engine::Node* target = r.targetOf(Stage(st));
            const Vec2 at = Rig::centreOf(target);
            if (at.x < 0 || at.x > 960 || at.y < 0 || at.y > 640) continue;  // the bar, gone with the table
            if (target == open || (open && target->getBoundingBox().intersectsRect(open->getBoundingBox()))) continue;
            r.te.clearEvents();
            EXPECT_TRUE(r.te.tap(at)) << st;  // kept: the trail follows the finger
            EXPECT_EQ(r.effectCount(kSelect), 0) << st;
            EXPECT_EQ(r.s->touchTrail()->getPosition(), at) << st;
        }
        for (int st = 0; st < int(Stage::End); ++st) EXPECT_EQ(r.gateOpen(Stage(st)), before[st]) << st;
    };
    for (int st = 0; st <= int(Stage::Button5); ++st) {
        ASSERT_NO_FATAL_FAILURE(r.reach(Stage(st)));
        SCOPED_TRACE("stage " + std::to_string(st));
        tapEverythingBut(r.targetOf(Stage(st)), "at the gate");
        ASSERT_TRUE(r.tapOn(r.targetOf(Stage(st))));
        const Stage played = Stage(st);
        const bool setUp = played == Stage::Button1 || played == Stage::Button2 || played == Stage::Button3 ||
                           played == Stage::Button4 || played == Stage::Button5;
        if (!setUp) {  // the plays last 3.333 s or more: time for every tap
            r.te.advance(0.5);
            tapEverythingBut(nullptr, "while the step runs");
        }
        r.played(Stage(st));
    }
    ASSERT_NO_FATAL_FAILURE(r.reach(Stage::End));
    EXPECT_EQ(r.effectCount("sounds/eating/speaking/start.mp3"), 0);  // cleared long ago: no restart
}

TEST(EatingScene, NextStaysAndLogsWhileTheDressUpSceneIsMissing) {
    Rig r;
    r.te.advance(0.3);
    r.te.clearEvents();
    EXPECT_FALSE(r.tapOn(r.s->forwardButton()));
    EXPECT_TRUE(r.te.eventsOf("scene").empty());
    bool logged = false;
    for (const auto& e : r.te.eventsOf("log")) logged |= e.str("text") == "eating: there is nothing to go on to; staying";
    EXPECT_TRUE(logged);
    ASSERT_TRUE(r.runUntil([&] { return r.s->itemButtonOpen[0]; }, 3.0));  // the start goes on
    EXPECT_TRUE(r.tapOn(r.s->btn[0]));
    EXPECT_FALSE(r.s->itemButtonOpen[0]);
}

// Home and next are tested before the gates: from every state of the chain, at each gate and
// in the middle of each step, they leave at once and nothing of the scene runs afterwards.
TEST(EatingScene, HomeAndNextLeaveFromEveryStateOfTheChain) {
    for (int st = 0; st < int(Stage::End); ++st) {
        for (bool midStep : {false, true}) {
            for (bool home : {true, false}) {
                SCOPED_TRACE(std::to_string(st) + (midStep ? " mid-step" : " at the gate") + (home ? " home" : " next"));
                Rig r;
                game::SceneTargets::instance().setSelection([] { return namedScene("GamePlaySceneSelection"); });
                game::SceneTargets::instance().setActivity(4, [] { return namedScene("GamePlayScenceDressUp"); });
                ASSERT_NO_FATAL_FAILURE(r.reach(Stage(st)));
                if (midStep) {
                    ASSERT_NO_FATAL_FAILURE(r.playStage(Stage(st)));
                    r.te.advance(0.5);
                }
                r.te.clearEvents();
                engine::Node* button = home ? static_cast<engine::Node*>(r.s->homeButton()) : r.s->forwardButton();
                EXPECT_FALSE(r.tapOn(button));
                EXPECT_EQ(r.te.engine().events().listenerCount(), 0u);
                EXPECT_EQ(r.s->getNumberOfRunningActions(), 0u);
                const auto scenes = r.te.eventsOf("scene");
                ASSERT_EQ(scenes.size(), 1u);
                EXPECT_EQ(scenes[0].str("name"), home ? "GamePlaySceneSelection" : "GamePlayScenceDressUp");
                ASSERT_GE(r.te.eventsOf("effects-stop").size(), 1u);
                EXPECT_EQ(r.effects(), (std::vector<std::string>{kSelect}));
                r.te.clearEvents();
                r.te.advance(8.0);  // longer than any pending wait of a step
                EXPECT_TRUE(r.te.eventsOf("effect").empty());
                EXPECT_TRUE(r.te.eventsOf("anim").empty());
                EXPECT_TRUE(r.te.eventsOf("frame").empty());
            }
        }
    }
}

TEST(EatingScene, TheMoreAppsButtonMakesTheSceneBusyHomeAndNextIncluded) {
    Rig r;
    ASSERT_NO_FATAL_FAILURE(r.reach(Stage::Button1));
    engine::Node* more = r.s->moreAppsButton();
    ASSERT_NE(more, nullptr);
    r.te.clearEvents();
    r.tapOn(more);
    EXPECT_TRUE(r.s->sceneBusy);
    EXPECT_NE(r.te.find("GamePlay"), nullptr);
    // The overlay covers the scene: it takes these touches and nothing under it answers.
    for (engine::Node* n : {static_cast<engine::Node*>(r.s->homeButton()), static_cast<engine::Node*>(r.s->forwardButton()),
                            r.s->btn[0]})
        r.tapOn(n);
    EXPECT_TRUE(r.te.eventsOf("scene").empty());
    EXPECT_TRUE(r.s->itemButtonOpen[0]);
    r.te.tapNode("GamePlay/moreappPromotionland/crossbtn");
    ASSERT_TRUE(r.runUntil([&] { return !r.s->sceneBusy; }, 2.1));
    EXPECT_TRUE(r.tapOn(r.s->btn[0]));
    EXPECT_FALSE(r.s->itemButtonOpen[0]);
}
