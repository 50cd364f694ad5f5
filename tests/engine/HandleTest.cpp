// engine::Handle: turns null when what it points at is destroyed, and only then.

#include <gtest/gtest.h>

#include <optional>

#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

// Each test takes handles to engine objects, ends those objects in a different way and compares
// get() with the raw pointer before and after. Nodes and actions live under a scene run by the
// Director and listeners live in the event dispatcher, so those tests step frames through
// TestEngine to let deferred destruction happen. The last test needs no engine: block scope alone
// ends the original object.
TEST(Handle, NodeHandleLastsThroughTheFrameOfItsRemovalAndNoLonger) {
    TestEngine t;
    auto scene = engine::Scene::create();
    engine::Node* node = scene->addChild(engine::Node::create());
    t.engine().director().runWithScene(std::move(scene));
    engine::Handle<engine::Node> handle(node);
    engine::Handle<engine::Node> empty;
    EXPECT_EQ(handle.get(), node);
    EXPECT_EQ(empty.get(), nullptr);
    node->removeFromParent();
    EXPECT_EQ(handle.get(), node);  // destruction is deferred to the end of the frame
    t.frames(1);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(Handle, ActionAndListenerHandlesEndWithThem) {
    TestEngine t;
    auto scene = engine::Scene::create();
    engine::Node* node = scene->addChild(engine::Node::create());
    t.engine().director().runWithScene(std::move(scene));

    engine::Handle<engine::Action> finished(node->runAction(engine::DelayTime::create(0.05)));
    engine::Handle<engine::Action> stopped(node->runAction(engine::DelayTime::create(10.0)));
    EXPECT_NE(finished.get(), nullptr);
    node->stopAllActions();
    t.frames(3);
    EXPECT_EQ(finished.get(), nullptr);
    EXPECT_EQ(stopped.get(), nullptr);

    // The dispatcher takes ownership through the unique_ptr. The raw pointer it returns is only
    // borrowed, so once the listeners are removed the test asks the handle and leaves raw alone.
    auto* raw = t.engine().events().addEventListenerWithFixedPriority(
        std::make_unique<engine::EventListenerKeyboard>(), 1);
    engine::Handle<engine::EventListenerKeyboard> listener(raw);
    EXPECT_EQ(listener.get(), raw);
    t.engine().events().removeAllEventListeners();
    t.frames(1);
    EXPECT_EQ(listener.get(), nullptr);
}

TEST(Handle, ACopyIsANewObjectWithItsOwnLife) {
    // The optional lets the copy be built inside the inner block and still outlive the original.
    std::optional<engine::Trackable> copy;
    engine::Handle<engine::Trackable> toOriginal;
    {
        engine::Trackable original;
        toOriginal = engine::Handle<engine::Trackable>(&original);
        copy.emplace(original);
    }
    // Had copying carried over the tracking state of the original, this handle would not follow
    // the copy on its own.
    engine::Handle<engine::Trackable> toCopy(&*copy);
    EXPECT_TRUE(toOriginal.get() == nullptr);
    EXPECT_EQ(toCopy.get(), &*copy);
}
