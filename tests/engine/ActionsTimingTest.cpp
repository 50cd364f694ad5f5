// When actions end: frame-exact chains, carried-over time, repeat counts.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tests/engine/ActionsTestFixture.h"

using namespace engine;

namespace {

// Steps a live scene by hand at 30 frames per second and checks on which frame a chain, spawn,
// repeat or ease ends. Callbacks placed between the timed steps record the frame number, the
// engine time or a count in locals of the test, which are then compared with the sum of the
// durations. An action has to be handed to the node before the frames it is measured over, since
// it gets time only from frames stepped after that. Time left when one step ends inside a frame
// goes to the next step, so whole chains are rounded to frames, not their parts.
class ActionsTiming : public ActionsFixture {};

struct ChainCase {
    int steps;
    double stepSeconds;
    std::uint64_t endFrame;  // the frame on which the whole chain has run
};

class ChainEnds : public ActionsFixture, public ::testing::WithParamInterface<ChainCase> {};

// The callback is the last step, so the frame it stores is the one on which all delays are used
// up; firedAt stays 0 if it never runs.
TEST_P(ChainEnds, OnTheFrameTheSumSays) {
    const ChainCase& c = GetParam();
    std::vector<std::unique_ptr<Action>> steps;
    for (int i = 0; i < c.steps; ++i) steps.push_back(DelayTime::create(c.stepSeconds));
    std::uint64_t firedAt = 0;
    steps.push_back(CallFunc::create([&] { firedAt = frame(); }));
    node_->runAction(Sequence::create(std::move(steps)));
    // Five frames more than needed let a late chain still fire, so the failure shows the frame it
    // really ended on.
    te_.frames(static_cast<int>(c.endFrame) + 5);
    EXPECT_EQ(firedAt, c.endFrame);
}

// The end is the total length in frames, rounded up: 10 steps of 0.25 s make 2.5 s, so frame 75.
// Rounding each step up by itself (7.5 to 8 frames) would give 80. With no steps at all the
// callback still waits for the first frame.
INSTANTIATE_TEST_SUITE_P(Sums, ChainEnds,
                         ::testing::Values(ChainCase{30, 0.1, 90}, ChainCase{10, 0.25, 75},
                                           ChainCase{60, 1.0 / 30.0, 60}, ChainCase{100, 0.2, 600},
                                           ChainCase{3, 0.05, 5},  // 0.15 s: half-way through frame 5
                                           ChainCase{7, 3.333, 700}, ChainCase{0, 0.1, 1}));

TEST_F(ActionsTiming, MovesInAChainEndWhereTheirDeltasSumUp) {
    std::vector<std::unique_ptr<Action>> steps;
    // Thirty moves by (2, -1) add up to (60, -30) after 3 s. The comparison is exact, so finished
    // moves must not leave rounding errors behind.
    for (int i = 0; i < 30; ++i) steps.push_back(MoveBy::create(0.1, {2.f, -1.f}));
    node_->runAction(Sequence::create(std::move(steps)));
    te_.frames(89);
    EXPECT_NE(node_->getPosition(), Vec2(60.f, -30.f));
    EXPECT_EQ(running(), 1u);
    te_.frames(1);
    EXPECT_EQ(node_->getPosition(), Vec2(60.f, -30.f));
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsTiming, DelayThenCallbackFiresOneSecondLaterWhateverTheStart) {
    // These are extra frames run before each round, not absolute frame numbers: a round itself
    // takes 33 frames, so the second one starts at frame 34.
    for (int startFrame : {0, 1, 13, 29, 30, 31}) {
        te_.frames(startFrame);
        const std::uint64_t start = frame();
        const double startTime = te_.now();
        double firedTime = -1.0;
        int fired = 0;
        node_->runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([&] {
                                              ++fired;
                                              firedTime = te_.now();
                                          })));
        // One second is 30 frames. After 29 nothing may have fired, which would go wrong if time
        // from before the start were counted in.
        te_.frames(29);
        EXPECT_EQ(fired, 0) << "start " << startFrame;
        te_.frames(1);
        EXPECT_EQ(fired, 1) << "start " << startFrame;
        EXPECT_EQ(frame(), start + 30);
        EXPECT_NEAR(firedTime, startTime + 1.0, 1e-9);
        te_.frames(3);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(ActionsTiming, ASequenceStartedByACallbackCountsFromThatFrame) {
    std::uint64_t startedAt = 0, firedAt = 0;
    node_->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] {
                                          startedAt = frame();
                                          // Started while frame 15 is being processed, the inner
                                          // chain gets no time from that frame: 15 + 30 gives 45,
                                          // not 44.
                                          node_->runAction(Sequence::create(
                                              DelayTime::create(1.0), CallFunc::create([&] { firedAt = frame(); })));
                                      })));
    te_.frames(60);
    EXPECT_EQ(startedAt, 15u);
    EXPECT_EQ(firedAt, 45u);
}

TEST_F(ActionsTiming, CallbacksBetweenStepsRunInTheFrameThatReachesThem) {
    std::vector<std::uint64_t> at;
    auto mark = [&] { return CallFunc::create([&] { at.push_back(frame()); }); };
    node_->runAction(Sequence::create(mark(), DelayTime::create(0.1), mark(), mark(), DelayTime::create(0.2),
                                      mark(), DelayTime::create(0.0), mark()));
    te_.frames(20);
    // The marks at 0.1 s share frame 3. The next 0.2 s end on frame 9, and the zero delay takes no
    // frame of its own, so the last two marks share that one.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{1, 3, 3, 9, 9}));
}

TEST_F(ActionsTiming, ActionsOfANodeOutsideTheRunningSceneWait) {
    auto loose = Node::create();
    int fired = 0;
    loose->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++fired; })));
    te_.frames(10);
    EXPECT_EQ(fired, 0);
    // The scene takes ownership and loose is empty from here on, hence the returned pointer. The
    // ten frames before this gave the delay nothing; its 0.1 s starts now and takes three frames.
    Node* added = scene_->addChild(std::move(loose));
    te_.frames(2);
    EXPECT_EQ(fired, 0);
    te_.frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(added->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTiming, SpawnEndsWithItsLongestPartAndHandsOnTheRest) {
    std::uint64_t firedAt = 0;
    node_->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.2, {10.f, 0.f}), DelayTime::create(0.5), ScaleTo::create(0.1, 2.f)),
        DelayTime::create(0.5), CallFunc::create([&] { firedAt = frame(); })));
    // Frame 6 is 0.2 s: the move has just ended and the scale, done since frame 3, holds its value
    // while the spawn waits for its 0.5 s delay. The step after the spawn therefore begins at
    // frame 15 and ends at 30.
    te_.frames(6);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(node_->getScale(), 2.f);
    te_.frames(40);
    EXPECT_EQ(firedAt, 30u);
}

struct RepeatCase {
    unsigned times;
    double innerSeconds;
    std::uint64_t endFrame;
};

class RepeatCounts : public ActionsFixture, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatCounts, RunsTheInnerActionExactlyNTimes) {
    const RepeatCase& c = GetParam();
    std::vector<std::uint64_t> runs;
    std::uint64_t doneAt = 0;
    node_->runAction(Sequence::create(
        Repeat::create(Sequence::create(DelayTime::create(c.innerSeconds),
                                        CallFunc::create([&] { runs.push_back(frame()); })),
                       c.times),
        CallFunc::create([&] { doneAt = frame(); })));
    te_.frames(static_cast<int>(c.endFrame) + 10);
    // Stops the test on a wrong count, because the loop below indexes runs by the expected number.
    ASSERT_EQ(runs.size(), c.times);
    for (unsigned i = 0; i < c.times; ++i) {
        // Four runs of 0.05 s end at 1.5, 3, 4.5 and 6 frames, so they are seen on frames 2, 3, 5
        // and 6. The 1e-6 keeps a product just above a whole number from rounding up a frame too
        // far, and the lower bound of 1 covers zero-length runs.
        const double end = (i + 1) * c.innerSeconds * 30.0;  // in frames
        EXPECT_EQ(runs[i], std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(end - 1e-6))))
            << "run " << i;
    }
    EXPECT_EQ(doneAt, c.endFrame);
}

// Zero times means no inner run, yet the callback after the repeat still comes on frame 1. Two
// runs of 0 s also both fit into frame 1.
INSTANTIATE_TEST_SUITE_P(Counts, RepeatCounts,
                         ::testing::Values(RepeatCase{0, 0.1, 1}, RepeatCase{1, 0.1, 3}, RepeatCase{3, 0.1, 9},
                                           RepeatCase{7, 0.4, 84}, RepeatCase{4, 0.05, 6},
                                           RepeatCase{2, 0.0, 1}));

TEST_F(ActionsTiming, ZeroLengthRepeatsCannotFreezeAFrame) {
    int finite = 0, endless = 0, forever = 0;
    node_->runAction(Repeat::create(CallFunc::create([&] { ++finite; }), 5));
    // The largest 32-bit count with no duration would keep one step busy for billions of runs; the
    // cap per step cuts it off and leaves the action running.
    node_->runAction(Repeat::create(CallFunc::create([&] { ++endless; }), 4294967295u));
    node_->runAction(RepeatForever::create(CallFunc::create([&] { ++forever; })));
    te_.frames(1);
    EXPECT_EQ(finite, 5);  // a short count runs in full in the step that reaches it
    EXPECT_EQ(endless, static_cast<int>(Repeat::kMaxZeroRunsPerStep));
    EXPECT_EQ(forever, 1);
    te_.frames(2);
    EXPECT_EQ(forever, 3);
    // Only the repeat of 5 has finished and been removed.
    EXPECT_EQ(running(), 2u);
}

TEST_F(ActionsTiming, RepeatForeverOfASequenceKeepsItsCycleWithoutDrift) {
    std::vector<std::uint64_t> at;
    node_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.4),
                                                            CallFunc::create([&] { at.push_back(frame()); }),
                                                            DelayTime::create(0.3))));
    te_.frames(30 * 70);  // 100 cycles of 0.7 s
    ASSERT_EQ(at.size(), 100u);
    // A cycle of 0.7 s is 21 frames with the callback 12 frames in: 12, 33, 54 and so on up to
    // 2091. Losing a fraction of a frame per cycle would show up within the hundred.
    for (std::size_t k = 0; k < at.size(); ++k) EXPECT_EQ(at[k], 12 + 21 * k) << "cycle " << k;
}

TEST_F(ActionsTiming, ADurationAndADoneFlagReportTheWholeLength) {
    auto seq = Sequence::create(DelayTime::create(0.5), MoveBy::create(0.25, {1.f, 1.f}), CallFunc::create([] {}));
    EXPECT_DOUBLE_EQ(seq->getDuration(), 0.75);
    EXPECT_DOUBLE_EQ(Repeat::create(seq->clone(), 4)->getDuration(), 3.0);
    EXPECT_DOUBLE_EQ(Spawn::create(seq->clone(), DelayTime::create(2.0))->getDuration(), 2.0);
    // A negative duration stands for endless, and a sequence that contains an endless step becomes
    // endless too.
    EXPECT_LT(RepeatForever::create(seq->clone())->getDuration(), 0.0);
    EXPECT_LT(Sequence::create(DelayTime::create(1.0), RepeatForever::create(DelayTime::create(1.0)))->getDuration(),
              0.0);
    EXPECT_DOUBLE_EQ(EaseBounceInOut::create(std::move(seq))->getDuration(), 0.75);
}

TEST_F(ActionsTiming, AClonedActionRunsAgainFromItsOwnStart) {
    int fired = 0;
    auto original = Sequence::create(MoveBy::create(0.1, {5.f, 0.f}), CallFunc::create([&] { ++fired; }));
    // The clone is taken before the original starts. Both run at once and their relative moves add
    // up to 10, while the two callbacks share one counter.
    node_->runAction(original->clone());
    node_->runAction(std::move(original));
    te_.frames(3);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 0.f));
}


TEST_F(ActionsTiming, CallbacksInAnEasedSequenceRunOncePerRunInOrder) {
    // Bounce and elastic go back and forth in time; each callback still runs once per cycle.
    for (EaseKind kind : {EaseKind::BounceInOut, EaseKind::ElasticInOut, EaseKind::CubicInOut}) {
        std::vector<int> calls;
        // The id is copied because the callback outlives this call; calls is shared by reference.
        auto mark = [&](int id) { return CallFunc::create([&calls, id] { calls.push_back(id); }); };
        Node* n = scene_->addChild(Node::create());
        n->runAction(RepeatForever::create(EaseAction::create(
            Sequence::create(mark(1), DelayTime::create(0.4), mark(2), ScaleTo::create(0.4, 2.f), mark(3),
                             ScaleTo::create(0.4, 1.f), mark(4)),
            kind)));
        // One cycle is 3 x 0.4 s, or 36 frames. On the last frame the third cycle ends and the
        // fourth begins at once, hence the trailing 1 in the expected list.
        te_.frames(36 * 3);
        EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1}))
            << easeKindName(kind);
        EXPECT_EQ(n->getScale(), 1.f);
        // Takes the endless action out of the running scene before calls, which its callbacks
        // write to, goes out of scope.
        n->removeFromParent();
    }
}

TEST_F(ActionsTiming, AnEasedRepeatRunsEachRunOnce) {
    int runs = 0;
    node_->runAction(EaseCubicActionOut::create(
        Repeat::create(Sequence::create(MoveBy::create(0.1, {1.f, 0.f}), CallFunc::create([&] { ++runs; })), 6)));
    // Ten of 18 frames would be 3 runs at even speed; cubic out is then at about 0.91 of the way,
    // which is 5 runs.
    te_.frames(10);
    EXPECT_GE(runs, 4);  // cubic out runs ahead
    te_.frames(10);
    EXPECT_EQ(runs, 6);
    EXPECT_EQ(node_->getPositionX(), 6.f);
}

}  // namespace
