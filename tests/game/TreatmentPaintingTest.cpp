// The colour choice, the painting and the end: one opacity step per move over the house (not
// per distance); the first move that finds the house above 239 finishes it; the rubbing loop
// follows the brush on and off the house; a release keeps the progress; the level-up menu
// comes 5.0 s after the completion, and home and forward work until then.

#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/reward/LevelUp.h"
#include "tests/game/TreatmentFixture.h"

using namespace treatment_fixture;

namespace {
constexpr const char* kRubbing = "sounds/tissue-rubbing.mp3";
}

TEST(TreatmentPainting, TheChosenColourPaintsHouseAndBrushAndTheCellStaysLarger) {
    Rig r;
    r.reach(Stage::Colour);
    r.te.clearEvents();
    ASSERT_TRUE(r.tapOn(r.s->inner[3]));
    EXPECT_TRUE(r.s->sceneBusy);
    EXPECT_FLOAT_EQ(r.s->inner[3]->getScale(), 1.1f);
    EXPECT_EQ(r.s->colourHouse->getFileName(), "houseColours/4.png");
    EXPECT_EQ(r.s->brush->getFileName(), "houseColours/Small/4.png");
    EXPECT_EQ(r.count("effect", "file", "sounds/completion-sound-1.mp3"), 1);
    const double tapped = r.timeOf("effect", "file", "sounds/completion-sound-1.mp3");
    ASSERT_TRUE(r.runUntil([&] { return r.s->brushOpen; }, 3.1));
    EXPECT_NEAR(r.timeOf("anim", "name", "ColourgridOut") - tapped, 1.0, kHalfFrame);
    EXPECT_NEAR(r.timeOf("anim", "name", "BrushAni") - tapped, 3.0, kHalfFrame);
    EXPECT_EQ(r.cheers(), 1);
    EXPECT_FALSE(r.s->sceneBusy);
    EXPECT_FLOAT_EQ(r.s->inner[3]->getScale(), 1.1f);
    // the palette is out of reach again
    EXPECT_GT(Rig::centreOf(r.s->inner[3]).y, 640.f);
}

TEST(TreatmentPainting, EveryCellUnderTheFingerAnswersSoTheHighestOfOverlappingCellsWins) {
    Rig r;
    r.reach(Stage::Colour);
    r.s->inner[4]->setPosition(r.s->inner[2]->getPosition());
    r.te.clearEvents();
    ASSERT_TRUE(r.tapOn(r.s->inner[2]));
    EXPECT_EQ(r.s->colourHouse->getFileName(), "houseColours/5.png");
    EXPECT_FLOAT_EQ(r.s->inner[2]->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(r.s->inner[4]->getScale(), 1.1f);
    EXPECT_EQ(r.count("effect", "file", "sounds/completion-sound-1.mp3"), 2);
}

TEST(TreatmentPainting, OneStepPerMoveTheLoopFollowsTheBrushAndAReleaseKeepsTheProgress) {
    Rig r;
    r.reach(Stage::Brush);
    GamePlaySceneTreatment& s = *r.s;
    r.te.clearEvents();
    ASSERT_TRUE(r.te.down(Rig::centreOf(s.brush)));
    EXPECT_TRUE(s.carryingBrush());
    EXPECT_EQ(r.anims("Treatment"), (std::vector<std::string>{"BrushEmpty"}));
    const Vec2 house = Rig::centreOf(s.colourHouse);
    r.te.move(house);
    r.te.move({house.x + 150, house.y});  // a long stroke is still one step
    EXPECT_EQ(s.colourHouse->getOpacity(), 2);
    for (auto* piece : s.applyitem) EXPECT_EQ(piece->getOpacity(), 253);
    EXPECT_EQ(r.count("effect", "file", kRubbing), 1);
    EXPECT_TRUE(s.rubbingSound);
    r.te.move({900, 60});  // off the house: the loop stops at once
    EXPECT_FALSE(s.rubbingSound);
    EXPECT_EQ(r.count("effects-stop", "", ""), 1);
    EXPECT_EQ(s.colourHouse->getOpacity(), 2);
    r.te.move(house);  // back on: it starts again
    EXPECT_EQ(r.count("effect", "file", kRubbing), 2);
    EXPECT_EQ(s.colourHouse->getOpacity(), 3);

    r.te.up(house);
    const double released = r.te.eventsOf("effects-stop").back().t;
    EXPECT_TRUE(s.sceneBusy);
    EXPECT_TRUE(s.brushOpen);
    EXPECT_FALSE(s.carryingBrush());
    ASSERT_TRUE(r.runUntil([&] { return Rig::near(s.brush->getPosition(), s.brushRest); }, 0.4));
    ASSERT_TRUE(r.runUntil([&] { return !s.sceneBusy; }, 0.5));
    EXPECT_NEAR(r.te.now() - released, 0.5, kHalfFrame + kFrame);
    EXPECT_EQ(r.count("anim", "name", "BrushAni"), 1);
    EXPECT_EQ(s.colourHouse->getOpacity(), 3);

    ASSERT_TRUE(r.te.down(Rig::centreOf(s.brush)));
    EXPECT_EQ(r.paintUntilDone(), 241 - 3);  // opacity 240 is reached on the 240th step; the next move finishes
}

TEST(TreatmentPainting, TheMoveThatFindsTheHouseAbove239FinishesItAndTheMenuComes5sLater) {
    Rig r;
    r.reach(Stage::Brush);
    GamePlaySceneTreatment& s = *r.s;
    ASSERT_TRUE(r.te.down(Rig::centreOf(s.brush)));
    ASSERT_GT(r.paintUntilDone(), 0);
    EXPECT_EQ(s.colourHouse->getOpacity(), 255);
    for (auto* piece : s.applyitem) EXPECT_EQ(piece->getOpacity(), 0);
    EXPECT_FALSE(s.brushOpen || s.carryingBrush() || s.rubbingSound);
    EXPECT_FALSE(s.sceneBusy);
    const double done = r.te.eventsOf("effect").back().t;  // the completion chime
    r.te.up(Rig::centreOf(s.colourHouse));
    ASSERT_TRUE(r.runUntil([&] { return Rig::near(s.brush->getPosition(), s.brushRest); }, 0.4));
    ASSERT_TRUE(r.runUntil([&] { return r.te.find("LevelUp") != nullptr; }, 5.1));
    EXPECT_NEAR(r.te.now() - done, 5.0, kFrame);
    EXPECT_NEAR(r.timeOf("anim", "name", "RemoveBrush") - done, 3.5, kHalfFrame);
    auto* menu = dynamic_cast<game::LevelUp*>(r.te.find("LevelUp"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 5);
    EXPECT_EQ(menu->getActivityNumber(), 2);
    EXPECT_EQ(s.homeButton()->getScale(), 0.f);
    EXPECT_EQ(s.forwardButton()->getScale(), 0.f);
    EXPECT_FALSE(s.music.soundMenu->isVisible());
}

TEST(TreatmentPainting, HomeAndForwardStillWorkBetweenTheCompletionAndTheMenu) {
    for (const char* control : {"home", "forward"}) {
        Rig r;
        r.reach(Stage::Brush);
        ASSERT_TRUE(r.te.down(Rig::centreOf(r.s->brush)));
        ASSERT_GT(r.paintUntilDone(), 0);
        r.te.up(Rig::centreOf(r.s->colourHouse));
        r.te.advance(4.0);
        const bool home = std::string(control) == "home";
        r.tapOn(home ? r.s->homeButton() : r.s->forwardButton());
        EXPECT_GE(r.timeOf("scene", "name", home ? "GamePlaySceneSelection" : "GamePlaySceneEating"), 0.0) << control;
        r.te.advance(1.5);
        EXPECT_EQ(r.te.find("LevelUp"), nullptr) << control;  // the leaving scene's actions were stopped
    }
}
