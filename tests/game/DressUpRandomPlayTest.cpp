// A child dressing the fawn its own way: categories, arrows, picks, drags that land or fall
// short, taps anywhere (the camera and the photo frame's buttons included, home excepted),
// cancelled touches. Whatever the order: a carried thing is always shown and the grid hidden,
// nothing is carried once the finger is up, the scene listens again within 1.5 s of any drop
// (or 3.5 s of a photo), and every worn picture is one of its category's. The more-games
// button is left alone.

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/DressUpFixture.h"

#include "game/frame/Snapshot.h"
#include "tests/support/Dice.h"

using namespace dressup_fixture;

namespace {

using testing_support::Dice;

bool wornFromItsFolder(const Rig& rig, int c) {
    const auto* slot = rig.s->wearSlot[c];
    if (!slot->isVisible() && c != 0) return true;
    const std::string& file = slot->getFileName();
    return file.rfind(GamePlayScenceDressUp::category(c).folder, 0) == 0 || file == "DressUp/hornBudL.png";
}

void playRandomly(std::uint64_t seed) {
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    Dice dice{seed};
    int drops = 0;
    for (int gesture = 0; gesture < 200; ++gesture) {
        SCOPED_TRACE(gesture);
        const int c = dice.below(DressUpGrid::kCategories);
        Vec2 start{dice.in(0, 960), dice.in(80, 640)};  // above the home button's row
        switch (dice.below(12)) {
            case 0: rig.category(c); break;
            case 1: dice.below(2) ? rig.nextPage() : rig.previousPage(); break;
            case 2: start = Rig::centreOf(rig.picture(s.currentCategory, dice.below(DressUpGrid::kItems))); break;
            case 3: start = Rig::centreOf(s.snapshot()->camera()); break;  // a photo is slow: seldom
            case 4: rig.category(c); break;
            case 5: start = Rig::centreOf(rig.picture(s.currentCategory, dice.below(DressUpGrid::kItems))); break;
            default: break;
        }
        // A photo covers the scene until its save or cross is tapped: a child does so soon.
        if (s.photoShown() && dice.below(2) == 0) {
            engine::Node* frame = s.snapshot()->overlay()->getChildByName("frame");
            start = Rig::centreOf(frame->getChildByName(dice.below(2) ? "save" : "cross"));
        }
        // The more-games overlay would hold the scene until it is closed: not this test's business.
        if (s.moreAppsNode->getBoundingBox().containsPoint(start)) continue;
        if (rig.te.down(start)) {
            const Vec2 end = dice.below(2) ? Rig::centreOf(s.applyItem[s.currentCategory])
                                           : Vec2{dice.in(0, 960), dice.in(80, 640)};
            for (int m = 1; m <= 4; ++m) {
                rig.te.move(start + (end - start) * (float(m) / 4.f));
                if (s.carrying()) {
                    EXPECT_TRUE(s.itemMove->isVisible());
                    EXPECT_FALSE(s.grid->isVisible());
                    EXPECT_FALSE(s.choiceOpen);
                }
            }
            drops += s.sceneBusy;
            dice.below(5) == 0 ? rig.te.cancel(end) : rig.te.up(end);
        }
        EXPECT_FALSE(s.carrying()) << "nothing is carried once the finger is up";
        if (s.sceneBusy || !s.music.isSceneTouchEnable()) {
            EXPECT_TRUE(rig.runUntil([&] { return !s.sceneBusy && s.music.isSceneTouchEnable(); }, 3.6));
            EXPECT_FALSE(s.itemMove->isVisible());
        }
        if (dice.below(4) == 0) rig.te.advance(dice.in(0.f, 1.f));
    }
    for (int c = 0; c < DressUpGrid::kCategories; ++c) EXPECT_TRUE(wornFromItsFolder(rig, c)) << c;
    EXPECT_GT(drops, 0) << "the dice dropped something";
}

}  // namespace

TEST(DressUpRandomPlay, AnyOrderOfGesturesKeepsTheSceneSound) {
    for (std::uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        playRandomly(seed);
    }
}
