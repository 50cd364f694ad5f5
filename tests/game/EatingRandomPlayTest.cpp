// A child playing the eating scene its own way: mostly at what is offered, but tapping
// wherever, taking the wrong food, letting go short of the mouth, cancelling. Whatever the
// order, at most one gate is open, a carried food is always the offered one, the scene's
// touches come back after every slide home, and the level-up menu is reached.

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/EatingFixture.h"
#include "tests/support/Dice.h"

using namespace eating_fixture;

namespace {

using testing_support::Dice;

void expectOneGateAtMost(Rig& r) {
    if (const int held = r.s->carriedFood(); held >= 0) {
        EXPECT_TRUE(r.s->foodOpen[held]) << "food " << held << " carried while not offered";
    }
    EXPECT_LE(r.openGates(), 1);
}

Stage openStage(Rig& r, Stage last) {
    for (int st = 0; st <= int(Stage::End); ++st)
        if (r.gateOpen(Stage(st))) return Stage(st);
    return last;
}

void playFreely(std::uint64_t seed) {
    Rig r;
    Dice dice{seed};
    Stage stage = Stage::Button1;
    for (int gesture = 0; gesture < 2000 && !r.gateOpen(Stage::End); ++gesture) {
        stage = openStage(r, stage);
        // Right of the frame's buttons, and not on more-apps (its overlay waits for a grown-up).
        Vec2 anywhere{dice.in(100, 960), dice.in(0, 640)};
        while (r.s->moreAppsButton()->getBoundingBox().containsPoint(anywhere))
            anywhere = {dice.in(100, 960), dice.in(0, 640)};
        const int roll = dice.below(8);
        if (roll == 0) {
            r.te.tap(anywhere);
        } else if (roll == 1) {
            r.te.advance(dice.in(0.1f, 2.f));
        } else if (roll == 2) {
            r.tapOn(r.targetOf(Stage(dice.below(kFirstFood))));  // any play target
        } else if (stage >= Stage::Food1 && stage < Stage::End) {
            const int i = dice.below(5) == 0 ? dice.below(GamePlaySceneEating::kFoods) : int(stage) - kFirstFood;
            r.pickUp(i);
            r.te.move(dice.below(3) == 0 ? anywhere : Rig::centreOf(r.s->dummyFace));
            if (dice.below(4) == 0) r.te.cancel(anywhere);
            else r.te.up(anywhere);
        } else if (stage < Stage::End) {
            r.tapOn(r.targetOf(stage));
        }
        expectOneGateAtMost(r);
        if (::testing::Test::HasFailure()) return;
        r.te.advance(0.3);  // a slide home (0.2 s) is over: the scene listens again
        EXPECT_TRUE(r.gate()) << "the gate stayed shut after gesture " << gesture;
    }
    EXPECT_TRUE(r.runUntil([&r] { return r.gateOpen(Stage::End); }, 10.0)) << "stuck at stage " << int(stage);
}

}  // namespace

TEST(EatingRandomPlay, AnyOrderOfGesturesKeepsTheChainAndReachesTheEnd) {
    for (std::uint64_t seed : {5ULL, 17ULL, 2026ULL}) {
        SCOPED_TRACE(seed);
        playFreely(seed);
    }
}
