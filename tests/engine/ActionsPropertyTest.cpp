// What actions do to a node: end values, relative moves that stack, the drift and the pulse.

#include <memory>

#include "engine/actions/PercentageTarget.h"
#include "tests/engine/ActionsTestFixture.h"

using namespace engine;

namespace {

// Relies on frames of 1/30 s: 0.4 s is 12 frames. The inherited node_ starts at position (0, 0),
// scale 1, full opacity and white, which the tests without a set-up of their own count on.
class ActionsProperty : public ActionsFixture {};

// The game's endless drift: move by (dx, dy) over t, then back.
std::unique_ptr<Action> drift(Vec2 d, double t) {
    // Both halves are relative, so the drift has no fixed home: it swings around wherever the node
    // is. Coming back to the start relies on the second move undoing the first without a rounding
    // error.
    return RepeatForever::create(Sequence::create(MoveBy::create(t, d), MoveBy::create(t, -d)));
}

// The game's endless pulse: one bounce-eased cycle of wait, scale to s1, wait, scale to s2.
std::unique_ptr<Action> pulse(double t, float s1, float s2) {
    // The easing wraps the four steps as one action of length 4 * t, so it bends the time at which
    // each step is reached. The loop stays outside, so that every cycle is eased afresh.
    return RepeatForever::create(EaseBounceInOut::create(
        Sequence::create(DelayTime::create(t), ScaleTo::create(t, s1), DelayTime::create(t), ScaleTo::create(t, s2))));
}

TEST_F(ActionsProperty, DriftReturnsExactlyToItsStartEveryCycle) {
    // Most of these values have no exact float form, so adding and taking away 10 over and over
    // could leave them slightly off.
    for (Vec2 start : {Vec2{211.f, 390.f}, Vec2{100.3f, 47.7f}, Vec2{-12.5f, 0.1f}, Vec2{959.99f, 639.01f}}) {
        Node* hand = scene_->addChild(Node::create());
        hand->setPosition(start);
        hand->runAction(drift({1.f, -10.f}, 0.4));
        for (int cycle = 0; cycle < 20; ++cycle) {
            // Half a cycle, the far point of the drift. It is only compared roughly; the exact
            // promise is for the end of the cycle.
            te_.frames(12);
            EXPECT_NEAR(hand->getPositionX(), start.x + 1.f, 1e-4f);
            EXPECT_NEAR(hand->getPositionY(), start.y - 10.f, 1e-4f);
            te_.frames(12);
            // Exact on purpose: an error too small to see in one cycle would grow in an endless
            // drift. ASSERT stops at the first cycle that is off.
            ASSERT_EQ(hand->getPosition(), start) << "cycle " << cycle;
        }
        hand->removeFromParent();
    }
}

TEST_F(ActionsProperty, ExactEndsAreKeptForLiveNodesOnly) {
    // Hundreds of nodes each moved once and removed, while one drift runs on: the engine
    // forgets the removed ones and the drift still comes back exactly.
    const Vec2 start{100.3f, 47.7f};
    Node* hand = scene_->addChild(Node::create());
    hand->setPosition(start);
    hand->runAction(drift({1.f, -10.f}, 0.4));
    // Remembered so that the drift's place in its cycle can be worked out after the loop.
    const std::uint64_t started = frame();
    for (int i = 0; i < 600; ++i) {
        Node* passing = scene_->addChild(Node::create());
        passing->setPosition(static_cast<float>(i) * 0.1f, 3.3f);
        // 0.05 s is one and a half frames, so the move is over by the second of the three frames
        // below and the node is removed with its move finished.
        passing->runAction(MoveBy::create(0.05, {0.7f, 0.f}));
        te_.frames(3);
        passing->removeFromParent();
    }
    // 600 finished moves would leave over 600 entries if none were dropped. The bound leaves room
    // for clearing them in batches rather than at once.
    EXPECT_LT(MoveBy::exactEndsKept(), 130u);
    // Gives 1 to 24 frames. The loop ran 600 * 3 = 1800 frames, exactly 75 cycles, so the
    // remainder is 0 and a whole further cycle of 24 is run.
    te_.frames(static_cast<int>(24 - (frame() - started) % 24));  // to the end of a cycle
    EXPECT_EQ(hand->getPosition(), start);
}

TEST_F(ActionsProperty, DriftKeepsBobbingAroundANodeMovedMeanwhile) {
    node_->setPosition({211.f, 390.f});
    node_->runAction(drift({1.f, -10.f}, 0.4));
    te_.frames(5);
    // Five frames in, the node is partway through the first move; the shift is added to that
    // point, not to the start.
    const Vec2 now = node_->getPosition();
    node_->setPosition(now + Vec2{300.f, 100.f});  // the hand shown at another tool
    te_.frames(19);
    // 5 + 19 frames complete one cycle, so the drift's own share is zero again and only the shift
    // remains: 211 + 300 and 390 + 100.
    EXPECT_EQ(node_->getPosition(), Vec2(511.f, 490.f));
}

// Each move must add its own share to the position instead of writing start plus share, or the one
// that steps last would wipe out the other.
TEST_F(ActionsProperty, TwoRelativeMovesOnOneNodeAddUp) {
    node_->setPosition({100.f, 100.f});
    node_->runAction(drift({1.f, -10.f}, 0.4));
    node_->runAction(MoveBy::create(0.8, {200.f, 40.f}));
    // At 0.4 s the drift is at its far point (1, -10) and the long move halfway at (100, 20),
    // which makes (201, 110).
    te_.frames(12);
    EXPECT_NEAR(node_->getPositionX(), 100.f + 1.f + 100.f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 100.f - 10.f + 20.f, 1e-3f);
    te_.frames(12);
    EXPECT_NEAR(node_->getPositionX(), 300.f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 140.f, 1e-3f);
}

TEST_F(ActionsProperty, PulseEndsEveryCycleAtTheSecondScale) {
    struct Case {
        double t;
        float s1, s2;
    };
    for (Case c : {Case{0.4, 2.f, 1.5f}, Case{0.3, 1.1f, 1.f}}) {
        Node* n = scene_->addChild(Node::create());
        n->runAction(pulse(c.t, c.s1, c.s2));
        // The 0.5 rounds to the nearest whole number, as the cast cuts off and a product just
        // under 36 would become 35. The cases give 48 and 36 frames.
        const int cycleFrames = static_cast<int>(c.t * 4 * 30 + 0.5);
        for (int cycle = 0; cycle < 5; ++cycle) {
            te_.frames(cycleFrames / 2);
            // The curve gives 0.5 at half time, where the first scaling has just ended, so the
            // node is at s1.
            EXPECT_NE(n->getScale(), c.s2) << "mid-cycle " << cycle;
            te_.frames(cycleFrames - cycleFrames / 2);
            // Later cycles start from s2 instead of 1, and must still end on exactly s2.
            ASSERT_EQ(n->getScale(), c.s2) << "t " << c.t << " cycle " << cycle;
            ASSERT_EQ(n->getScaleY(), c.s2);
        }
        n->removeFromParent();
    }
}

TEST_F(ActionsProperty, PulseShapesTheWholeCycleNotEachStep) {
    node_->runAction(pulse(0.4, 2.f, 1.5f));
    // Bounce in-out over 1.6 s: at 0.4 s (a quarter) the eased time is 0.117 * 1.6 = 0.19 s,
    // still inside the first wait, so the scale has not moved yet.
    te_.frames(12);
    // 0.1875 s of eased time is less than the first wait of 0.4 s.
    EXPECT_EQ(node_->getScale(), 1.f);
    // At 1.2 s (three quarters) the eased time is 0.883 * 1.6 = 1.41 s: in the last step.
    te_.frames(24);
    // 1.4125 s is 0.2125 s into the last step of 0.4 s, so the scale is about 2 - 0.5 * 0.53 =
    // 1.73. If each step were eased on its own, the last wait would just be ending here and the
    // scale would be 2.
    EXPECT_GT(node_->getScale(), 1.5f);
    EXPECT_LT(node_->getScale(), 2.f);
}

// An action to run and a look at the node afterwards. Both are plain function pointers, so the
// lambdas in the table capture nothing.
struct EndCase {
    const char* name;
    std::unique_ptr<Action> (*make)();
    void (*check)(const Node&);
};

class EndValues : public ActionsFixture, public ::testing::WithParamInterface<EndCase> {};

// The node starts away from its defaults so that relative and absolute kinds give different ends:
// MoveBy goes from (10, 20) to (15, -5), ScaleBy multiplies 2 by 1.5 to get 3, and RotateBy adds
// 720 to 30 without wrapping round.
TEST_P(EndValues, AreExactWhenTheActionEnds) {
    node_->setPosition({10.f, 20.f});
    node_->setScale(2.f);
    node_->setRotation(30.f);
    node_->setOpacity(100);
    node_->setColor({10, 20, 30});
    node_->runAction(GetParam().make());
    // 1.33 s, longer than the longest action in the table, which takes 1 s.
    te_.frames(40);
    GetParam().check(*node_);
    EXPECT_EQ(running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EndValues,
    ::testing::Values(
        EndCase{"MoveTo", []() -> std::unique_ptr<Action> { return MoveTo::create(0.7, {100.1f, -3.3f}); },
                [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100.1f, -3.3f)); }},
        EndCase{"MoveBy", []() -> std::unique_ptr<Action> { return MoveBy::create(0.7, {5.f, -25.f}); },
                [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(15.f, -5.f)); }},
        EndCase{"ScaleTo", []() -> std::unique_ptr<Action> { return ScaleTo::create(0.3, 0.8f); },
                [](const Node& n) { EXPECT_EQ(n.getScaleX(), 0.8f); EXPECT_EQ(n.getScaleY(), 0.8f); }},
        EndCase{"ScaleToAxes", []() -> std::unique_ptr<Action> { return ScaleTo::create(0.3, 0.5f, 3.f); },
                [](const Node& n) { EXPECT_EQ(n.getScaleX(), 0.5f); EXPECT_EQ(n.getScaleY(), 3.f); }},
        EndCase{"ScaleBy", []() -> std::unique_ptr<Action> { return ScaleBy::create(0.3, 1.5f, 0.5f); },
                [](const Node& n) { EXPECT_EQ(n.getScaleX(), 3.f); EXPECT_EQ(n.getScaleY(), 1.f); }},
        EndCase{"RotateTo", []() -> std::unique_ptr<Action> { return RotateTo::create(0.5, -90.f); },
                [](const Node& n) { EXPECT_EQ(n.getRotation(), -90.f); }},
        EndCase{"RotateBy", []() -> std::unique_ptr<Action> { return RotateBy::create(0.5, 720.f); },
                [](const Node& n) { EXPECT_EQ(n.getRotation(), 750.f); }},
        EndCase{"FadeIn", []() -> std::unique_ptr<Action> { return FadeIn::create(0.2); },
                [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        EndCase{"FadeOut", []() -> std::unique_ptr<Action> { return FadeOut::create(0.2); },
                [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        EndCase{"FadeTo", []() -> std::unique_ptr<Action> { return FadeTo::create(0.2, 250); },
                [](const Node& n) { EXPECT_EQ(n.getOpacity(), 250); }},
        EndCase{"TintTo", []() -> std::unique_ptr<Action> { return TintTo::create(0.2, {190, 190, 190}); },
                [](const Node& n) { EXPECT_EQ(n.getColor(), (Color3B{190, 190, 190})); }},
        EndCase{"Hide", []() -> std::unique_ptr<Action> { return Hide::create(); },
                [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
        EndCase{"HideThenShow", []() -> std::unique_ptr<Action> { return Sequence::create(Hide::create(), Show::create()); },
                [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
        EndCase{"ElasticMove",
                []() -> std::unique_ptr<Action> { return EaseElasticInOut::create(MoveTo::create(1.0, {50.f, 50.f})); },
                [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(50.f, 50.f)); }},
        EndCase{"CubicOutScale",
                []() -> std::unique_ptr<Action> { return EaseCubicActionOut::create(ScaleTo::create(0.2, 1.f)); },
                [](const Node& n) { EXPECT_EQ(n.getScale(), 1.f); }},
        EndCase{"ExpoRotate",
                []() -> std::unique_ptr<Action> { return EaseExponentialInOut::create(RotateBy::create(0.2, 45.f)); },
                [](const Node& n) { EXPECT_EQ(n.getRotation(), 75.f); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Three actions on different properties run side by side, all halfway after 15 frames. Opacity
// goes from 255 to 55 and so stands at 155; green goes from 255 to 100, where 177.5 becomes 178.
TEST_F(ActionsProperty, InterpolatesAlongTheWay) {
    node_->runAction(MoveTo::create(1.0, {300.f, -30.f}));
    node_->runAction(FadeTo::create(1.0, 55));
    node_->runAction(TintTo::create(1.0, {0, 100, 255}));
    te_.frames(15);
    EXPECT_NEAR(node_->getPositionX(), 150.f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), -15.f, 1e-3f);
    EXPECT_EQ(node_->getOpacity(), 155);
    EXPECT_EQ(node_->getColor(), (Color3B{128, 178, 255}));  // 127.5 rounds up
}

TEST_F(ActionsProperty, EasingShapesTheWayNotTheEnd) {
    node_->runAction(EaseCubicActionInOut::create(MoveTo::create(1.0, {100.f, 0.f})));
    te_.frames(8);  // 0.2667 s: cubic in-out gives 4 * 0.2667^3 = 0.0759
    EXPECT_NEAR(node_->getPositionX(), 7.585f, 0.01f);
    // 15 frames in all, the middle of the curve, where eased and plain time agree.
    te_.frames(7);
    EXPECT_NEAR(node_->getPositionX(), 50.f, 1e-3f);
}

// The curve leaves the range on both sides: at 0.4 s it gives -0.0625 and at 0.6 s 1.0625, which
// would be an opacity of about -16 and 271.
TEST_F(ActionsProperty, ElasticOvershootIsClampedForOpacity) {
    node_->setOpacity(0);
    node_->runAction(EaseElasticInOut::create(FadeIn::create(1.0)));
    for (int i = 0; i < 30; ++i) {
        te_.frames(1);
        EXPECT_LE(node_->getOpacity(), 255);
    }
    EXPECT_EQ(node_->getOpacity(), 255);
}

TEST_F(ActionsProperty, TheStartIsReadWhenAStepOfASequenceIsReached) {
    node_->runAction(Sequence::create(DelayTime::create(0.1), MoveTo::create(0.1, {0.f, 0.f}),
                                      ScaleTo::create(0.1, 4.f)));
    // Set after the action was started but before its move is reached. A start read in runAction
    // would be 0 and the node would not move at all.
    node_->setPosition({60.f, 0.f});
    te_.frames(3);
    node_->setScale(2.f);  // before the scale step begins
    te_.frames(1);
    // One frame into a move of three, a third of the way from 60 to 0.
    EXPECT_NEAR(node_->getPositionX(), 40.f, 1e-3f);
    te_.frames(2);
    EXPECT_EQ(node_->getPositionX(), 0.f);
    te_.frames(1);
    EXPECT_NEAR(node_->getScale(), 2.f + 2.f / 3.f, 1e-5f);  // from 2, not from 1
    te_.frames(2);
    EXPECT_EQ(node_->getScale(), 4.f);
}

// The smallest node that ProgressTo can drive: it stores what it is given, so the test can read
// the value directly.
class Bar : public Node, public PercentageTarget {
public:
    float getPercentage() const override { return percent; }
    void setPercentage(float p) override { percent = p; }
    // Not zero, so that the halfway check also proves that the action starts from the current
    // value: 20 + (100 - 20) / 2 = 60.
    float percent = 20.f;
};

TEST_F(ActionsProperty, ProgressToDrivesAPercentageAndIgnoresOtherNodes) {
    Bar* bar = scene_->addChild(std::make_unique<Bar>());
    bar->runAction(ProgressTo::create(1.0, 100.f));
    node_->runAction(ProgressTo::create(1.0, 100.f));  // plain node: nothing to drive
    te_.frames(15);
    EXPECT_NEAR(bar->percent, 60.f, 1e-3f);
    te_.frames(15);
    EXPECT_EQ(bar->percent, 100.f);
    // The action on the plain node has run out as well, so a target it cannot drive does not keep
    // it alive.
    EXPECT_EQ(running(), 0u);
}

}  // namespace
