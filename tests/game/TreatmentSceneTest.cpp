// The treatment scene on the shipped "Treatment.csb": what it builds, its start after the
// entering transition, where a began touch goes (home, forward and more-apps do not end it),
// and that every visit starts again at house piece 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "tests/game/TreatmentFixture.h"

using namespace treatment_fixture;

// The rig is built with false and no frames are advanced here, so the checks see the scene exactly
// as set-up leaves it: targets closed, timelines at frame 0, nothing carried.
TEST(TreatmentScene, SetUpFindsEveryNodeClosesEveryTargetAndLaysOutTheFrame) {
    Rig r(false);
    GamePlaySceneTreatment& s = *r.s;
    ASSERT_NE(s.root, nullptr);
    EXPECT_EQ(s.root->getParent(), &s);
    EXPECT_EQ(s.root->getLocalZOrder(), 0);
    EXPECT_EQ(s.root->getPosition(), (Vec2{480, 320}));
    ASSERT_NE(s.colourgrid, nullptr);
    for (engine::Node* n : {s.backBg, s.houseBg, s.treatBg, s.boneBg}) {
        ASSERT_NE(n, nullptr);
        // A panel whose origin maps to world (0, 0) lets a position read in one panel be compared
        // with one read in another.
        EXPECT_EQ(n->convertToWorldSpace({0, 0}), (Vec2{0, 0}));  // every panel shares the design space
    }
    for (auto* n : s.item) EXPECT_NE(n, nullptr);
    for (auto* n : s.btn) EXPECT_NE(n, nullptr);
    for (auto* n : s.crackbone) EXPECT_NE(n, nullptr);
    for (auto* n : s.inner) EXPECT_NE(n, nullptr);
    ASSERT_NE(s.brush, nullptr);
    ASSERT_NE(s.colourHouse, nullptr);

    for (Family f : Rig::kFamilies)
        for (int m = 0; m < GamePlaySceneTreatment::members(f); ++m) {
            EXPECT_FALSE(r.isOpen(f, m));
            EXPECT_FALSE(r.isDragging(f, m));
        }
    // The three flags are joined with ||, so a single true one fails the check.
    EXPECT_FALSE(s.brushOpen || s.carryingBrush() || s.rubbingSound);
    // A piece's home is its position at set-up, so it has to be recorded before any drag moves the
    // piece.
    for (int i = 0; i < GamePlaySceneTreatment::kPieces; ++i) EXPECT_EQ(s.itemHome[i], s.item[i]->getPosition());
    // The homes come from the scene file's markers: each one found, on the screen.
    auto onScreen = [](Vec2 p) { return p.x > 0 && p.y > 0 && p.x < 960 && p.y < 640; };
    for (Vec2 home : s.nailHome) EXPECT_TRUE(onScreen(home));
    for (Vec2 home : s.boneHome) EXPECT_TRUE(onScreen(home));
    EXPECT_TRUE(onScreen(s.brushRest));
    EXPECT_TRUE(Rig::near(s.brushRest, s.brush->getPosition())) << "the brush waits at its rest";

    EXPECT_EQ(s.homeButton()->getPosition(), (Vec2{40, 500}));
    EXPECT_EQ(s.forwardButton()->getPosition(), (Vec2{40, 340}));
    EXPECT_EQ(s.homeButton()->getLocalZOrder(), 1);
    // A wrong size must stop the test here, because the lines below index element 1.
    ASSERT_EQ(s.frameEmitters().size(), 2u);
    EXPECT_EQ(s.successBurst()->getLocalZOrder(), 5);
    EXPECT_EQ(s.frameEmitters()[1]->getName(), "particles/dressExp.plist");
    EXPECT_EQ(s.frameEmitters()[1]->getPosition(), (Vec2{510, 50}));
    for (auto* e : s.frameEmitters()) EXPECT_FALSE(e->isActive());
    EXPECT_NE(r.te.find("physicsEdgeBox"), nullptr);

    for (engine::Timeline* t : {s.mainTimeline, s.houseTimeline, s.toolTimeline, s.boneTimeline}) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->isPlaying());
        EXPECT_EQ(t->getCurrentFrame(), 0);
    }
    EXPECT_EQ(r.anims("BackBg"), (std::vector<std::string>{"BirdAni"}));
    // the first scene of a run is entered at once: the girl and the bird already loop "MainAni"
    for (const char* c : {"Ch0", "Ch1"}) EXPECT_EQ(r.anims(c), (std::vector<std::string>{"Breathing", "MainAni"})) << c;
    EXPECT_EQ(r.anims("Ch2"), (std::vector<std::string>{"Breathing"}));
}

TEST(TreatmentScene, StartsAtTheEndOfTheTransitionAndOffersPieceZeroThreeSecondsLater) {
    Rig r(false);  // the first scene: its transition ends at once
    // timeOf gives -1.0 when no such event was recorded, so equality with 0.0 proves both that the
    // sound played and that it came without delay.
    EXPECT_EQ(r.timeOf("effect", "file", "sounds/Treatmentstart.mp3"), 0.0);
    EXPECT_EQ(r.anims("Ch0"), (std::vector<std::string>{"Breathing", "MainAni"}));
    EXPECT_EQ(r.anims("Ch1"), (std::vector<std::string>{"Breathing", "MainAni"}));
    EXPECT_EQ(r.anims("Ch2"), (std::vector<std::string>{"Breathing"}));
    // The 3.1 s limit only bounds the wait; the next line holds the opening to within half a frame
    // of 3.0 s.
    ASSERT_TRUE(r.runUntil([&] { return r.s->itemOpen[0]; }, 3.1));
    EXPECT_NEAR(r.te.now(), 3.0, kHalfFrame);
    EXPECT_NEAR(r.timeOf("anim", "name", "itemAni0"), 3.0, kHalfFrame);
    // the banner still up: the open piece does not take a touch
    EXPECT_TRUE(r.s->sceneBusy);
    // While the scene is busy the touch is refused outright, so the move to the piece's target
    // that follows must not deliver it and its gate stays open.
    EXPECT_FALSE(r.te.down(Rig::centreOf(r.s->item[0])));
    r.te.move(Rig::centreOf(r.s->dummy[0]));
    EXPECT_TRUE(r.s->itemOpen[0]);
}

TEST(TreatmentScene, ATouchOnNothingOpenIsTakenAndOnlyShowsTheTrail) {
    Rig r;
    r.reach(Stage::Piece0);
    r.te.clearEvents();
    // Once the scene is no longer busy, even a touch that hits nothing is claimed; the trail is
    // its only effect, and piece 0 stays on offer.
    EXPECT_TRUE(r.te.down({800, 560}));
    EXPECT_TRUE(r.s->touchTrail()->isActive());
    r.te.move({820, 540});
    r.te.up({820, 540});
    EXPECT_TRUE(r.te.eventsOf("anim").empty());
    EXPECT_TRUE(r.s->itemOpen[0]);
    // a closed piece is background too
    EXPECT_TRUE(r.te.down(Rig::centreOf(r.s->item[3])));
    EXPECT_FALSE(r.s->carrying(Family::Pieces, 3));
    r.te.up(Rig::centreOf(r.s->item[3]));
    EXPECT_TRUE(r.te.eventsOf("anim").empty());
}

TEST(TreatmentScene, HomeAndForwardLeaveFromAnyStageAndTheGateClosedRefusesTouches) {
    for (Stage at : {Stage::Piece0, Stage::Nail1, Stage::Bone2, Stage::Brush}) {
        for (const char* control : {"home", "forward"}) {
            // Leaving ends the scene, so each of the eight pairs of stage and button plays on a
            // rig of its own.
            Rig r;
            r.reach(at);
            const bool home = std::string(control) == "home";
            engine::Node* button = home ? r.s->homeButton() : r.s->forwardButton();
            r.te.clearEvents();
            r.tapOn(button);
            // A missing scene event would read -1.0, so any time from 0.0 up means the button
            // really asked for that scene.
            EXPECT_GE(r.timeOf("scene", "name", home ? "GamePlaySceneSelection" : "GamePlaySceneEating"), 0.0)
                << control << " at stage " << int(at);
            EXPECT_EQ(r.count("effects-stop", "", ""), 1) << control;
            EXPECT_GE(r.count("effect", "file", "sounds/selection.mp3"), 1) << control;
            // The gate is closed on the way out, so a second tap cannot start another change of
            // scene.
            EXPECT_FALSE(r.s->music.isSceneTouchEnable()) << control;
        }
    }
    Rig r;
    r.reach(Stage::Piece0);
    // With the gate closed, the press on home is not claimed and the release after it must not
    // leave either.
    r.s->music.disableSceneTouch();
    EXPECT_FALSE(r.te.down(Rig::centreOf(r.s->homeButton())));
    r.te.up(Rig::centreOf(r.s->homeButton()));
    EXPECT_EQ(r.timeOf("scene", "name", "GamePlaySceneSelection"), -1.0);
}

TEST(TreatmentScene, ForwardWithNoEatingSceneStaysLive) {
    Rig r;
    // With no scene registered in slot 3, the forward tap has nowhere to go: the gate must stay
    // open and no scene change may be recorded.
    game::SceneTargets::instance().setActivity(3, nullptr);
    r.reach(Stage::Piece0);
    r.te.clearEvents();
    r.tapOn(r.s->forwardButton());
    EXPECT_TRUE(r.s->music.isSceneTouchEnable());
    EXPECT_EQ(r.count("scene", "", ""), 0);
    // Delivering piece 0 afterwards shows that the scene can still be played, not just that its
    // gate reads open.
    r.dropOnTarget(Family::Pieces, 0);
}

TEST(TreatmentScene, MoreAppsMakesTheSceneBusyAndTheTouchGoesOnToThePieces) {
    Rig r;
    r.reach(Stage::Piece0);
    // a piece lying under the more-apps button is still picked up by the same touch
    engine::Node* more = r.s->moreAppsButton();
    ASSERT_NE(more, nullptr);
    // setPosition works in the parent's coordinates, so copying the button's position puts the
    // piece under it only while both parents share an origin.
    r.s->item[0]->setPosition(more->getPosition());
    r.te.clearEvents();
    EXPECT_TRUE(r.te.down(Rig::centreOf(more)));
    // The busy flag set by this touch does not stop the same touch from reaching the piece,
    // whereas a touch that begins while the banner keeps the scene busy is refused.
    EXPECT_TRUE(r.s->sceneBusy);
    EXPECT_NE(r.te.find("GamePlay"), nullptr);
    EXPECT_TRUE(r.s->carrying(Family::Pieces, 0));
    EXPECT_EQ(r.anims("HouseBg"), (std::vector<std::string>{"itemEmpty0"}));
}

TEST(TreatmentScene, TheReplayStartsAgainAtPieceZero) {
    Rig r;
    r.reach(Stage::End);
    // Both the menu and its replay button must exist before the tap can be aimed at the button.
    ASSERT_TRUE(r.runUntil([&] { return r.te.find("LevelUp") && r.te.find("levelUpMenu/replay"); }, 2.0));
    r.te.advance(1.6);
    r.te.tapNode("levelUpMenu/replay");
    r.te.advance(0.6);
    auto* again = dynamic_cast<GamePlaySceneTreatment*>(r.te.find("GamePlaySceneTreatment"));
    ASSERT_NE(again, nullptr);
    // Only the addresses are compared: a different one shows that the replay built a new scene
    // instead of rewinding the old one.
    ASSERT_NE(again, r.s);
    // A finished visit leaves the house at opacity 255, so 0 here shows that no paint was carried
    // over.
    EXPECT_EQ(again->colourHouse->getOpacity(), 0);
    for (bool open : again->itemOpen) EXPECT_FALSE(open);
    // The rig's helpers work through this pointer, so it must follow the new scene, and the stage
    // is set back to match.
    r.s = again;
    r.stage = Stage::Piece0;
    // With the 0.6 s above, 3.6 s have passed since the tap, which leaves up to 0.6 s for the
    // transition before the three-second wait for piece 0.
    r.te.advance(3.0);
    EXPECT_TRUE(again->itemOpen[0]);
}
