// A child playing the wake-up scene its own way: mostly at what is offered, but letting go
// early, rubbing off the spot, tapping wherever, cancelling. Whatever the order, the chain
// keeps at most one gate open, a held tool is always an offered one, the scene's touches
// come back after every return home, and the level-up menu is reached.

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/WakeUpFixture.h"
#include "tests/support/Dice.h"

using namespace wakeup_fixture;

namespace {

using testing_support::Dice;

bool isToolStage(Stage st) { return st >= Stage::Brush && st <= Stage::Pencil3 && st != Stage::Button4 && st != Stage::Button5; }

int toolOf(Stage st) {
    switch (st) {
        case Stage::Brush: return WakeUpTool::kBrush;
        case Stage::Glass: return WakeUpTool::kGlass;
        case Stage::EarCleaner: return WakeUpTool::kERemover;
        case Stage::CircleRemover: return WakeUpTool::kCRemover;
        case Stage::Soap: return WakeUpTool::kSoap;
        case Stage::Shower: return WakeUpTool::kShower;
        case Stage::Towel: return WakeUpTool::kTowel;
        case Stage::Pencil1: return WakeUpTool::kPencil1;
        case Stage::Pencil2: return WakeUpTool::kPencil2;
        default: return WakeUpTool::kPencil3;
    }
}

// Every gate of the scene and what is carried, checked after each gesture.
void expectOneGateAtMost(Rig& r) {
    GamePlaySceneWakeUp& s = *r.s;
    int open = s.tapeOpen + s.btn1Open + s.pasteOpen + s.btn4Open + s.btn5Open;
    for (int t = 0; t < WakeUpTool::kCount; ++t) {
        open += r.isOpen(t);
        if (r.isDragging(t)) {
            EXPECT_TRUE(r.isOpen(t)) << "tool " << t << " held while not offered";
        }
    }
    for (int i = 0; i < GamePlaySceneWakeUp::kItems; ++i) {
        open += s.itemOpen[i];
        if (s.carryingItem(i)) {
            EXPECT_TRUE(s.itemOpen[i]) << "item " << i << " held while not offered";
        }
    }
    EXPECT_LE(open, 1);
}

// The stage whose gate is open now (the last one if none is: a closing sequence runs).
Stage openStage(Rig& r, Stage last) {
    for (int st = int(Stage::Tape); st <= int(Stage::End); ++st)
        if (r.gateOpen(Stage(st))) return Stage(st);
    return last;
}

void playFreely(std::uint64_t seed) {
    Rig r;
    Dice dice{seed};
    Stage stage = Stage::Tape;
    for (int gesture = 0; gesture < 3000 && !r.gateOpen(Stage::End); ++gesture) {
        stage = openStage(r, stage);
        // Anywhere right of the frame's buttons, but not on more-apps: its overlay would keep
        // the scene busy until a grown-up closes it.
        Vec2 anywhere{dice.in(100, 960), dice.in(0, 640)};
        while (r.s->moreAppsButton()->getBoundingBox().containsPoint(anywhere))
            anywhere = {dice.in(100, 960), dice.in(0, 640)};
        const int roll = dice.below(10);
        if (roll == 0) {
            r.te.tap(anywhere);
        } else if (roll == 1) {
            r.te.advance(dice.in(0.1f, 2.f));
        } else if (isToolStage(stage)) {
            const int tool = toolOf(stage);
            r.pickUp(tool);
            const int moves = dice.below(160);
            for (int m = 0; m < moves; ++m) {
                if (dice.below(12) == 0) r.te.move(anywhere);  // off the spot for a moment
                else r.rubOnce(tool);
            }
            if (dice.below(4) == 0) r.te.cancel(anywhere);
            else r.te.up(anywhere);
        } else if (stage >= Stage::Item1 && stage <= Stage::Item4) {
            const int i = int(stage) - int(Stage::Item1);
            r.pickUpItem(i);
            r.te.move(dice.below(3) == 0 ? anywhere : Rig::centreOf(r.s->basket));
            r.te.up(anywhere);
        } else {
            switch (stage) {
                case Stage::Tape: r.tapOn(r.s->tape); break;
                case Stage::Button1: r.tapOn(r.s->btn[0]); break;
                case Stage::Paste: r.tapOn(r.s->paste); break;
                case Stage::Button4: r.tapOn(r.s->btn[3]); break;
                case Stage::Button5: r.tapOn(r.s->btn[4]); break;
                default: break;
            }
        }
        expectOneGateAtMost(r);
        if (::testing::Test::HasFailure()) return;
        r.te.advance(0.5);  // a return home (0.4 s) is over: the scene listens again
        EXPECT_TRUE(r.s->music.isSceneTouchEnable()) << "the gate stayed shut after gesture " << gesture;
    }
    EXPECT_TRUE(r.runUntil([&r] { return r.gateOpen(Stage::End); }, 10.0)) << "stuck at stage " << int(stage);
}

}  // namespace

TEST(WakeUpRandomPlay, AnyOrderOfGesturesKeepsTheChainAndReachesTheEnd) {
    for (std::uint64_t seed : {3ULL, 11ULL, 2026ULL}) {
        SCOPED_TRACE(seed);
        playFreely(seed);
    }
}
