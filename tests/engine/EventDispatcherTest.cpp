/*
 * Checks in which order touch and key listeners are called, and what keeps an event from reaching
 * the later ones. The tests put nodes into a running scene, attach listeners that log their calls,
 * send input through the test engine and compare the log with the expected order. Listeners bound
 * to a node follow the drawing order from front to back; fixed priorities below zero come before
 * them and those above zero after. What a began handler returns decides whether its listener hears
 * the rest of that touch.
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

// The listeners capture this to reach calls, so a Fixture must stay where it was made and not be
// copied or moved.
struct Fixture {
    TestEngine te;
    Scene* scene = nullptr;
    std::vector<std::string> calls;

    Fixture() {
        auto s = Scene::create();
        scene = s.get();
        te.engine().director().runWithScene(std::move(s));
    }
    // z orders the node among its siblings; globalZ, when not 0, lifts it and its children into a
    // layer of their own.
    Node* add(Node* parent, const std::string& name, int z = 0, float globalZ = 0) {
        Node* n = parent->addChild(Node::create(), z, name);
        n->setGlobalZOrder(globalZ);
        return n;
    }
    // claim is what the began handler returns. Without a node the listener gets a fixed priority,
    // and claim picks the side: -5 is ahead of the scene graph, 5 behind it. No handler tests the
    // touch's position, so only order and claiming decide who is called. The dispatcher owns the
    // listener; the returned pointer is for later changes.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& who, bool claim, bool swallow = true) {
        auto l = std::make_unique<EventListenerTouchOneByOne>();
        l->swallowTouches = swallow;
        l->onTouchBegan = [this, who, claim](Touch&) { calls.push_back(who + ":began"); return claim; };
        l->onTouchMoved = [this, who](Touch&) { calls.push_back(who + ":moved"); };
        l->onTouchEnded = [this, who](Touch&) { calls.push_back(who + ":ended"); };
        l->onTouchCancelled = [this, who](Touch&) { calls.push_back(who + ":cancelled"); };
        return node ? te.engine().events().addEventListenerWithSceneGraphPriority(std::move(l), node)
                    : te.engine().events().addEventListenerWithFixedPriority(std::move(l), claim ? -5 : 5);
    }
};

}  // namespace

// The child's z of 5 counts only inside back, whose own 0 is below front's 1, so front is asked
// first. Front and child decline, back claims, and so back alone gets the end.
TEST(EventDispatcher, FrontMostNodeFirstAndSwallowing) {
    Fixture f;
    Node* back = f.add(f.scene, "back", 0);
    Node* front = f.add(f.scene, "front", 1);
    Node* frontChild = f.add(back, "child-of-back", 5);  // drawn after back, before front
    f.listen(back, "back", true);
    f.listen(front, "front", false);
    f.listen(frontChild, "child", false);
    f.te.tap({0, 0});
    const std::vector<std::string> expected{"front:began", "child:began", "back:began", "back:ended"};
    EXPECT_EQ(f.calls, expected);
}

// A local z of 10 loses to a global z of 1.
TEST(EventDispatcher, GlobalZBeatsTreeOrder) {
    Fixture f;
    Node* low = f.add(f.scene, "low", 10, 0);
    Node* high = f.add(f.scene, "high", 0, 1);
    f.listen(low, "low", false);
    f.listen(high, "high", false);
    f.te.tap({0, 0});
    const std::vector<std::string> expected{"high:began", "low:began"};
    EXPECT_EQ(f.calls, expected);
}

// With no global z of its own inPanel counts as 3, which beats later's 0 in spite of its local z
// of 33.
TEST(EventDispatcher, ChildrenOfALiftedPanelAreInFront) {
    Fixture f;
    Node* panel = f.add(f.scene, "panel", 0, 3);
    Node* inPanel = f.add(panel, "inPanel", 0, 0);  // takes the panel's global z
    Node* later = f.add(f.scene, "later", 33, 0);
    f.listen(later, "later", false);
    f.listen(inPanel, "inPanel", false);
    f.te.tap({0, 0});
    const std::vector<std::string> expected{"inPanel:began", "later:began"};
    EXPECT_EQ(f.calls, expected);
}

// Registered in the order graph, 5, -10 but called as -10, graph, 5, so the order of registration
// plays no part.
TEST(EventDispatcher, FixedPrioritiesAroundTheSceneGraph) {
    Fixture f;
    f.listen(f.add(f.scene, "n"), "graph", false);
    f.listen(nullptr, "early", false);  // priority 5 in the helper: after the graph
    auto l = std::make_unique<EventListenerTouchOneByOne>();
    l->onTouchBegan = [&](Touch&) { f.calls.push_back("first:began"); return false; };
    f.te.engine().events().addEventListenerWithFixedPriority(std::move(l), -10);
    f.te.tap({0, 0});
    const std::vector<std::string> expected{"first:began", "graph:began", "early:began"};
    EXPECT_EQ(f.calls, expected);
}

// A listener that declines the began is out for the whole touch, while the trace still records all
// three phases.
TEST(EventDispatcher, UnclaimedBeganGetsNoMoveOrEnd) {
    Fixture f;
    f.listen(f.add(f.scene, "n"), "n", false);
    f.te.down({0, 0});
    f.te.move({5, 5});
    f.te.up({5, 5});
    const std::vector<std::string> expected{"n:began"};
    EXPECT_EQ(f.calls, expected);
    auto touches = f.te.eventsOf("touch");
    ASSERT_EQ(touches.size(), 3u);
    // The fallback of true makes a missing field fail here; only the began event carries
    // "claimed".
    EXPECT_FALSE(touches[0].flag("claimed", true));
    EXPECT_FALSE(touches[1].fields.contains("claimed"));
}

// Being outside the running scene silences a listener; being invisible does not, so a handler that
// cares about visibility has to check it itself.
TEST(EventDispatcher, PausedOutsideTheRunningSceneAndVisibilityDoesNotMatter) {
    Fixture f;
    auto detached = Node::create();
    f.listen(detached.get(), "detached", true);
    Node* hidden = f.add(f.scene, "hidden");
    hidden->setVisible(false);
    f.listen(hidden, "hidden", true);
    f.te.tap({0, 0});
    const std::vector<std::string> expected{"hidden:began", "hidden:ended"};
    EXPECT_EQ(f.calls, expected);
}

// The handler declines the touch, so b would be next in line; only the removal keeps it silent.
// The handler's own listener is among those removed while it still runs.
TEST(EventDispatcher, RemoveAllInsideAHandlerStopsDelivery) {
    Fixture f;
    Node* a = f.add(f.scene, "a", 1);
    Node* b = f.add(f.scene, "b", 0);
    auto l = std::make_unique<EventListenerTouchOneByOne>();
    l->onTouchBegan = [&](Touch&) {
        f.calls.push_back("a:began");
        f.te.engine().events().removeAllEventListeners();
        return false;
    };
    f.te.engine().events().addEventListenerWithSceneGraphPriority(std::move(l), a);
    f.listen(b, "b", true);
    f.te.tap({0, 0});
    const std::vector<std::string> expected{"a:began"};
    EXPECT_EQ(f.calls, expected);
    EXPECT_EQ(f.te.engine().events().listenerCount(), 0u);
}

// The claiming, swallowing listener on n comes first, yet the all-at-once listener still gets both
// began and ended, which makes seen 2.
TEST(EventDispatcher, AllAtOnceSeesEverythingAndKeysAreTraced) {
    Fixture f;
    f.listen(f.add(f.scene, "n"), "n", true);
    int seen = 0;
    auto all = std::make_unique<EventListenerTouchAllAtOnce>();
    all->onTouchesBegan = [&](const std::vector<Touch*>&) { ++seen; };
    all->onTouchesEnded = [&](const std::vector<Touch*>&) { ++seen; };
    f.te.engine().events().addEventListenerWithFixedPriority(std::move(all), 1);
    std::vector<int> keys;
    auto kb = std::make_unique<EventListenerKeyboard>();
    kb->onKeyReleased = [&](KeyCode c) { keys.push_back(static_cast<int>(c)); };
    f.te.engine().events().addEventListenerWithSceneGraphPriority(std::move(kb), f.scene);
    f.te.tap({0, 0});
    // One call sends a press and a release. The listener and the trace each count releases, so two
    // keys give two entries.
    f.te.key(6);
    f.te.key(7);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(keys, (std::vector<int>{6, 7}));
    auto traced = f.te.eventsOf("key");
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0].num("code"), 6);
}

// A swallowing keyboard listener (a modal panel) takes every key from those after it, for as
// long as it is deliverable; disabled, it lets them through again.
TEST(EventDispatcher, ASwallowingKeyboardListenerTakesEveryKeyWhileItIsThere) {
    Fixture f;
    std::vector<std::string> heard;
    auto listen = [&](const std::string& who, int priority, bool swallow) {
        auto kb = std::make_unique<EventListenerKeyboard>();
        kb->swallowKeys = swallow;
        kb->onKeyPressed = [&heard, who](KeyCode) { heard.push_back(who + ":down"); };
        kb->onKeyReleased = [&heard, who](KeyCode) { heard.push_back(who + ":up"); };
        return f.te.engine().events().addEventListenerWithFixedPriority(std::move(kb), priority);
    };
    // The dialog registers first but has the higher number, so the modal at -100 is asked before
    // it and can swallow the key.
    listen("dialog", 3, false);
    EventListenerKeyboard* modal = listen("modal", -100, true);
    f.te.key(20);
    EXPECT_EQ(heard, (std::vector<std::string>{"modal:down", "modal:up"}));
    // Disabled, the listener stays registered but neither hears keys nor swallows them.
    modal->setEnabled(false);
    heard.clear();
    f.te.key(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"dialog:down", "dialog:up"}));
    EXPECT_EQ(f.te.eventsOf("key").size(), 2u) << "every release is traced, swallowed or not";
}

// The delivery order is kept between events; every change that can reorder it must show at
// the very next touch.
TEST(EventDispatcher, OrderFollowsEveryChangeBetweenTouches) {
    Fixture f;
    Node* a = f.add(f.scene, "a", 0);
    Node* b = f.add(f.scene, "b", 1);
    f.listen(a, "a", false);
    f.listen(b, "b", false);
    // Taps once and returns the listeners' names in the order they were asked, such as "ba". All
    // of them decline, so none cuts the list short.
    auto began = [&f] {
        f.calls.clear();
        f.te.tap({0, 0});
        std::string order;
        for (const auto& c : f.calls)
            if (c.ends_with(":began")) order += c.substr(0, c.find(':'));
        return order;
    };
    EXPECT_EQ(began(), "ba");
    // a's local z of 2 now beats b's 1.
    a->setLocalZOrder(2);
    EXPECT_EQ(began(), "ab");
    // The global z of 1 puts b ahead of a, whose global z is 0, whatever their local ones.
    b->setGlobalZOrder(1);
    EXPECT_EQ(began(), "ba");
    // Global z 2 puts c ahead of b's 1.
    Node* c = f.add(f.scene, "c", 0, 2);
    f.listen(c, "c", false);
    EXPECT_EQ(began(), "cba");
    // d shares c's global z of 2 and so stays ahead of b; its local -1 only puts it behind c.
    Node* d = f.add(c, "d", -1);  // in c's layer, drawn before c
    f.listen(d, "d", false);
    EXPECT_EQ(began(), "cdba");
    c->removeFromParent();  // its subtree leaves the running scene
    f.te.frames(1);
    EXPECT_EQ(began(), "ba");
    // Back in the same layer, the local orders decide again: a's 2 before b's 1.
    b->setGlobalZOrder(0);
    EXPECT_EQ(began(), "ab");
}
