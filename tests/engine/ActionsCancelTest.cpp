// Callbacks that stop, remove or replace what is running them, from inside their own step.

#include <memory>

#include "tests/engine/ActionsTestFixture.h"

using namespace engine;

namespace {

class ActionsCancel : public ActionsFixture {};

// The callback is reached at 0.1 s, on the third frame, in the middle of a cycle of 0.2 s. Both
// the rest of that cycle and all later cycles must be dropped.
TEST_F(ActionsCancel, StoppingItsOwnNodeInsideRepeatForeverEndsEverything) {
    int calls = 0;
    node_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] {
                                                                ++calls;
                                                                node_->stopAllActions();
                                                            }),
                                                            MoveBy::create(0.1, {50.f, 0.f}),
                                                            CallFunc::create([&] { calls += 100; }))));
    // Two seconds, enough for ten cycles if the loop went on. A count of 1 then rules out a second
    // round as well as the last callback, which would add 100.
    te_.frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node_->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(running(), 0u);
}

// With nothing but a callback in it, the loop body takes no time, so a frame's time is never used
// up by it. The loop has to notice the stop by itself, or the callback would be called again.
TEST_F(ActionsCancel, StoppingInsideAZeroLengthRepeatForever) {
    int calls = 0;
    node_->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] {
        ++calls;
        node_->stopAllActions();
    }))));
    te_.frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(running(), 0u);
}

// Every composite must stop advancing once the callback inside it has stopped the node.
struct Wrapping {
    // Becomes the last part of the test's name, where googletest takes letters, digits and
    // underscores only, so no spaces.
    const char* name;
    // Plain function pointer, so the lambdas below must capture nothing. Both parts are handed
    // over by unique_ptr and must be moved into the composite that make returns.
    std::unique_ptr<Action> (*make)(std::unique_ptr<ActionInterval> stopper, std::unique_ptr<ActionInterval> after);
};

// Runs one test body over the different ways of joining a part that stops the node with a part
// that must not start.
class StopInsideComposite : public ActionsFixture, public ::testing::WithParamInterface<Wrapping> {};

TEST_P(StopInsideComposite, NothingAfterTheCallbackRuns) {
    int calls = 0;
    // Takes 0.1 s and then stops the node from inside the composite under test. The lambda refers
    // to calls on the test's stack, which outlives the frames run below.
    auto stopper = Sequence::create(DelayTime::create(0.1), CallFunc::create([&] {
                                        ++calls;
                                        node_->stopAllActions();
                                    }));
    // Leaves two traces if it is ever entered: 100 on the counter at once, and a scale moving
    // towards 3.
    auto after = Sequence::create(CallFunc::create([&] { calls += 100; }), ScaleTo::create(0.1, 3.f));
    node_->runAction(GetParam().make(std::move(stopper), std::move(after)));
    te_.frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node_->getScale(), 1.f);
    EXPECT_EQ(running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Composites, StopInsideComposite,
    ::testing::Values(
        Wrapping{"Sequence",
                 [](std::unique_ptr<ActionInterval> s, std::unique_ptr<ActionInterval> a) -> std::unique_ptr<Action> {
                     // The stopper is a sequence itself, so the stop has to pass from the inner
                     // sequence to the outer one.
                     return Sequence::create(std::move(s), std::move(a));
                 }},
        Wrapping{"NestedSequence",
                 [](std::unique_ptr<ActionInterval> s, std::unique_ptr<ActionInterval> a) -> std::unique_ptr<Action> {
                     // Three levels deep: the innermost sequence holds the callback, and each
                     // level around it must give up in turn.
                     return Sequence::create(Sequence::create(Sequence::create(std::move(s))), std::move(a));
                 }},
        Wrapping{"Repeat",
                 [](std::unique_ptr<ActionInterval> s, std::unique_ptr<ActionInterval> a) -> std::unique_ptr<Action> {
                     // Both the rest of the round and the four rounds still to come must be
                     // dropped.
                     return Repeat::create(Sequence::create(std::move(s), std::move(a)), 5);
                 }},
        Wrapping{"Spawn",
                 [](std::unique_ptr<ActionInterval> s, std::unique_ptr<ActionInterval> a) -> std::unique_ptr<Action> {
                     // The stopper's part runs first within the step; the other part must not.
                     return Spawn::create(std::move(s), Sequence::create(DelayTime::create(0.1), std::move(a)));
                 }},
        Wrapping{"Eased",
                 [](std::unique_ptr<ActionInterval> s, std::unique_ptr<ActionInterval> a) -> std::unique_ptr<Action> {
                     // The easing bends the time of the whole 0.2 s sequence. The curve gives 0.5
                     // at the halfway point, so the callback still falls on the third frame.
                     return EaseCubicActionInOut::create(Sequence::create(std::move(s), std::move(a)));
                 }},
        Wrapping{"EasedRepeatForever",
                 [](std::unique_ptr<ActionInterval> s, std::unique_ptr<ActionInterval> a) -> std::unique_ptr<Action> {
                     // Here the stop has to travel through three layers: the sequence, the easing
                     // around it and the endless loop outside.
                     return RepeatForever::create(EaseBounceInOut::create(Sequence::create(std::move(s), std::move(a))));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionsCancel, ACallbackRemovingItsNodeMidSequence) {
    int after = 0;
    node_->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { node_->removeFromParent(); }),
                                      MoveBy::create(0.5, {10.f, 0.f}), CallFunc::create([&] { ++after; })));
    // A second, endless action on the same node shows that removal ends all of the node's actions,
    // not just the one whose callback asked for it.
    node_->runAction(RepeatForever::create(RotateBy::create(0.2, 90.f)));
    te_.frames(3);
    // Gone from the tree at once, destroyed with its actions at the end of that frame.
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // Checked before any further frame, so the actions must be gone by the end of the frame in
    // which the callback ran.
    EXPECT_EQ(running(), 0u);
    // Longer than the 0.5 s move, so the last callback would have been reached had the sequence
    // lived on.
    te_.frames(30);
    EXPECT_EQ(after, 0);
}

// The action belongs to the child while the callback removes the parent, so the loop's own target
// goes away indirectly.
TEST_F(ActionsCancel, ACallbackRemovingItsNodeInsideRepeatForever) {
    Node* child = node_->addChild(Node::create());
    int calls = 0;
    child->runAction(RepeatForever::create(CallFunc::create([&] {
        ++calls;
        node_->removeFromParent();  // takes the child along
    })));
    te_.frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsCancel, ACallbackClearingTheSceneAndReplacingIt) {
    // Five busy neighbours, so that the scene is emptied while other nodes have actions under way
    // too.
    for (int i = 0; i < 5; ++i) {
        Node* n = scene_->addChild(Node::create());
        n->runAction(RepeatForever::create(MoveBy::create(0.1, {1.f, 0.f})));
    }
    int calls = 0;
    // Keeps the old scene's address for the comparison at the end, which does not look inside the
    // scene.
    Scene* scene = scene_;
    node_->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&, scene] {
                                          ++calls;
                                          scene->removeAllChildren();
                                          te_.engine().director().replaceScene(Scene::create(), 0.f);
                                      }),
                                      CallFunc::create([&] { ++calls; })));
    // The second callback takes no time, so it belongs to the same step as the first. Removing a
    // node does not cut that step short, unlike stopAllActions in the tests above.
    te_.frames(10);
    // The step after the callback still ran on the detached (not yet destroyed) node.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(running(), 0u);
    EXPECT_NE(te_.engine().director().getRunningScene(), scene);
}

// The drift was started first, so by the sixth frame it has taken its own step before the callback
// stops it: 6 * 1/3 = 2. Had the callback come first, the node would stand at 5/3.
TEST_F(ActionsCancel, StoppingAnotherActionOfTheSameNodeFromACallback) {
    Action* drift = node_->runAction(RepeatForever::create(MoveBy::create(0.1, {1.f, 0.f})));
    node_->runAction(Sequence::create(DelayTime::create(0.2), CallFunc::create([&] { node_->stopAction(drift); })));
    te_.frames(30);
    EXPECT_EQ(node_->getPositionX(), 2.f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsCancel, StoppingByTagLeavesTheOthersRunning) {
    auto tagged = RepeatForever::create(MoveBy::create(0.1, {1.f, 0.f}));
    // The tag is set before the action is handed over, as tagged is empty after the move; from
    // then on the tag is the way to find it.
    tagged->setTag(7);
    node_->runAction(std::move(tagged));
    node_->runAction(RepeatForever::create(RotateBy::create(0.1, 1.f)));
    ASSERT_NE(node_->getActionByTag(7), nullptr);
    te_.frames(3);
    node_->stopActionByTag(7);
    te_.frames(3);
    // Three frames of drift give 1 and the next three add nothing, while the rotation has had all
    // six frames, two turns of 1 degree.
    EXPECT_EQ(node_->getPositionX(), 1.f);
    EXPECT_FLOAT_EQ(node_->getRotation(), 2.f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

// Stopping all ends what runs at that moment, not what is started afterwards: the new sequence
// must live although the one that started it is being dropped.
TEST_F(ActionsCancel, ACallbackStartingNewActionsAfterStoppingAll) {
    int second = 0;
    node_->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] {
                                          node_->stopAllActions();
                                          node_->runAction(Sequence::create(DelayTime::create(0.1),
                                                                            CallFunc::create([&] { ++second; })));
                                      }),
                                      CallFunc::create([&] { second += 100; })));
    // The new sequence starts at 0.1 s and needs another 0.1 s, so ten frames are enough for it to
    // finish. The old last callback would have made the count at least 100.
    te_.frames(10);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(running(), 0u);
}

}  // namespace
