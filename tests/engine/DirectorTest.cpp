/*
 * Checks how the director starts, fades, pauses and ends scenes by driving a TestEngine through
 * its frames and comparing what was recorded. A layer in each scene writes its life-cycle calls
 * into a string vector owned by the test, so a fade can be compared as one ordered list. Touch
 * listeners, scheduled callbacks and queued input show what a frame still delivers during a fade,
 * while stopped or after the end. The vector is declared before the engine in every test, because
 * destroying the engine destroys layers that still write to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// A layer that writes down its life-cycle moments with the game time.
class RecordingLayer : public Layer {
public:
    RecordingLayer(std::string name, std::vector<std::string>& log) : log_(log) { setName(std::move(name)); }
    void onEnter() override { Layer::onEnter(); note("enter"); }
    void onEnterTransitionDidFinish() override { Layer::onEnterTransitionDidFinish(); note("ready"); }
    void onExitTransitionDidStart() override { Layer::onExitTransitionDidStart(); note("exit-start"); }
    // Notes before calling the base, the reverse of the other three, so the entry is written
    // before the base class does its exit work.
    void onExit() override { note("exit"); Layer::onExit(); }
    // Leaves out the time, so the entry needs nothing from Engine::get() and can be written while
    // the engine is being torn down.
    ~RecordingLayer() override { log_.push_back(getName() + " destroyed"); }

private:
    void note(const char* what) {
        char buf[64];
        // The name is appended outside the buffer, so only the short label and the time have to
        // fit in it.
        std::snprintf(buf, sizeof buf, " %s %.3f", what, Engine::get().director().getTime());
        log_.push_back(getName() + buf);
    }
    std::vector<std::string>& log_;
};

std::unique_ptr<Scene> sceneWith(const std::string& name, std::vector<std::string>& log) {
    auto s = Scene::create();
    // Only the layer is given the name, so the tests tell scenes apart by the name of the running
    // scene's first child.
    s->addChild(std::make_unique<RecordingLayer>(name, log));
    return s;
}

}  // namespace

TEST(Director, FadeMomentsAndSceneTrace) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine te;
    auto& d = te.engine().director();
    d.runWithScene(sceneWith("A", log));
    // Asked from a callback in the frame of t = 1.0: the change starts at the end of it.
    d.getRunningScene()->scheduleOnce([&] { d.replaceScene(sceneWith("B", log), 0.5f); }, 1.0f);
    te.advance(1.5);
    // Both scenes are alive during the fade: B enters at 1.000 as A starts to leave, but A exits
    // only at 1.500, just before B is ready. The first scene has nothing to fade from, so its
    // enter and ready share 0.000.
    const std::vector<std::string> expected{
        "A enter 0.000", "A ready 0.000",
        "A exit-start 1.000", "B enter 1.000",
        "A exit 1.500", "B ready 1.500", "A destroyed"};
    EXPECT_EQ(log, expected);

    std::vector<std::string> trace;
    for (const auto& e : te.events())
        if (e.ev == "scene" || e.ev == "scene-ready") {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s %s %.3f", e.ev.c_str(), e.str("name").c_str(), e.t);
            trace.push_back(buf);
        }
    const std::vector<std::string> expectedTrace{"scene A 0.000", "scene-ready A 0.000", "scene B 1.000",
                                                 "scene-ready B 1.500"};
    EXPECT_EQ(trace, expectedTrace);
}

TEST(Director, NoTouchIsDeliveredDuringAFade) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine te;
    auto& d = te.engine().director();
    d.runWithScene(sceneWith("A", log));
    int began = 0;
    auto l = std::make_unique<EventListenerTouchOneByOne>();
    l->onTouchBegan = [&](Touch&) { ++began; return true; };
    te.engine().events().addEventListenerWithFixedPriority(std::move(l), -1);
    d.replaceScene(sceneWith("B", log), 0.5f);
    te.frames(1);
    EXPECT_TRUE(d.isTransitioning());
    // The same tap is tried during the fade and after it: false with the count at 0, then true
    // with the count at 1. The listener was there all along and only the fade kept the touch away.
    EXPECT_FALSE(te.tap({10, 10}));
    EXPECT_EQ(began, 0);
    te.advance(0.5);
    EXPECT_FALSE(d.isTransitioning());
    EXPECT_TRUE(te.tap({10, 10}));
    EXPECT_EQ(began, 1);
}

TEST(Director, SecondReplaceDuringAFadeFinishesTheFirst) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine te;
    auto& d = te.engine().director();
    d.runWithScene(sceneWith("A", log));
    d.replaceScene(sceneWith("B", log), 0.5f);
    te.advance(0.2);
    // Comes 0.2 s into a fade of 0.5 s, while A and B are both alive. C then gets a full fade of
    // its own, which the 0.6 s below covers.
    d.replaceScene(sceneWith("C", log), 0.5f);
    te.advance(0.6);
    // A and B are gone, C is running and ready; nothing leaked (ASan checks the rest).
    EXPECT_NE(std::find(log.begin(), log.end(), "A destroyed"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "B destroyed"), log.end());
    EXPECT_EQ(d.getRunningScene()->getChildren().front()->getName(), "C");
    EXPECT_FALSE(d.isTransitioning());
}

TEST(Director, ASceneMayReplaceItselfFromItsOwnListener) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine te;
    auto& d = te.engine().director();
    d.runWithScene(sceneWith("A", log));
    Node* layer = d.getRunningScene()->getChildren().front();
    auto l = std::make_unique<EventListenerTouchOneByOne>();
    l->onTouchBegan = [&](Touch&) {
        // This removes the listener whose closure is running, and the next line still uses its
        // captures, so the dispatcher has to keep it alive until the call returns.
        te.engine().events().removeAllEventListeners();
        d.replaceScene(sceneWith("B", log), 0.5f);
        return true;
    };
    te.engine().events().addEventListenerWithSceneGraphPriority(std::move(l), layer);
    te.tap({1, 1});
    te.advance(1.0);
    EXPECT_EQ(d.getRunningScene()->getChildren().front()->getName(), "B");
}

TEST(Director, BackgroundStopsUpdatesButNotTheClock) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine te;
    auto& d = te.engine().director();
    d.runWithScene(sceneWith("A", log));
    int fired = 0;
    d.getRunningScene()->scheduleOnce([&] { ++fired; }, 1.0f);
    d.stopAnimation();
    // Twice the callback's delay goes by, so a scheduler that was still running would have fired
    // it.
    te.advance(2.0);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(d.getTime(), 2.0, 1e-9);
    d.startAnimation();
    te.advance(1.0);
    EXPECT_EQ(fired, 1);
}

// Ending stops the frame where it is: the touch that ends reaches no further listener (of
// either kind), the input queued after it is dropped, and no update, action or scene change
// of that frame runs; later frames do nothing either.
TEST(Director, EndingStopsTheFrameAtOnce) {
    std::vector<std::string> log;
    TestEngine te;
    auto& d = te.engine().director();
    d.runWithScene(sceneWith("A", log));
    Node* layer = d.getRunningScene()->getChildren().front();
    std::vector<std::string> heard;
    auto front = std::make_unique<EventListenerTouchOneByOne>();
    front->onTouchBegan = [&](Touch&) {
        heard.push_back("front");
        d.end();
        // Leaves the touch unclaimed, so swallowing cannot be what keeps it from the listeners
        // behind; only end() can.
        return false;
    };
    auto below = std::make_unique<EventListenerTouchOneByOne>();
    below->onTouchBegan = [&](Touch&) {
        heard.push_back("below");
        return true;
    };
    auto all = std::make_unique<EventListenerTouchAllAtOnce>();
    all->onTouchesBegan = [&](const std::vector<Touch*>&) { heard.push_back("all"); };
    te.engine().events().addEventListenerWithFixedPriority(std::move(front), -1);
    te.engine().events().addEventListenerWithSceneGraphPriority(std::move(below), layer);
    te.engine().events().addEventListenerWithSceneGraphPriority(std::move(all), layer);
    int updates = 0;
    d.getRunningScene()->scheduleOnce([&] { ++updates; }, 0.0f);
    d.postInput([&] { te.engine().events().dispatchTouch(TouchPhase::Began, {10.f, 10.f}); });
    d.postInput([&] { heard.push_back("next input"); });
    d.replaceScene(sceneWith("B", log), 0.5f);
    // The first frame runs the queued input and ends there; the other two show that later frames
    // stay idle.
    te.frames(3);
    EXPECT_TRUE(d.hasEnded());
    EXPECT_EQ(heard, std::vector<std::string>{"front"});
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(d.isTransitioning()) << "the scene change asked for never began";
    EXPECT_EQ(d.getRunningScene()->getChildren().front()->getName(), "A");
}
