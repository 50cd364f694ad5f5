// The four drag families on the shipped scene files: a drop happens on the move whose boxes
// first touch; a member let go short flies home in 0.3 s and is offered again 0.5 s after the
// release; only the next member of a family is open; the two tap tools close on their first
// tap; and every chain's rows come at their times from the drop or the tap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "tests/game/TreatmentFixture.h"

using namespace treatment_fixture;

// Three touches tell the phases apart: the down picks piece 0 up, a move to 120 below its place
// must leave it carried, and a move onto the place must drop it while the finger is still down.
// The up comes last and must change nothing.
TEST(TreatmentDrag, TheDropHappensOnTheMoveThatFirstTouchesNotAtTheRelease) {
    Rig r;
    r.reach(Stage::Piece0);
    GamePlaySceneTreatment& s = *r.s;
    ASSERT_TRUE(r.te.down(Rig::centreOf(s.item[0])));
    EXPECT_TRUE(s.carrying(Family::Pieces, 0));
    EXPECT_TRUE(s.dummy[0]->isVisible());  // its place shows while it is carried
    // not there yet: carried, still open
    const Vec2 place = Rig::centreOf(s.dummy[0]);
    r.te.move({place.x, place.y - 120});
    EXPECT_TRUE(s.carrying(Family::Pieces, 0));
    EXPECT_EQ(s.item[0]->getPosition(), (Vec2{place.x, place.y - 120}));
    // Cleared just before the move that drops, so that the counts below hold only what that move
    // and the release cause.
    r.te.clearEvents();
    r.te.move(place);
    EXPECT_FALSE(s.carrying(Family::Pieces, 0));
    EXPECT_FALSE(s.itemOpen[0]);
    EXPECT_TRUE(s.sceneBusy);
    EXPECT_FALSE(s.item[0]->isVisible());
    EXPECT_EQ(r.count("anim", "name", "itemDrop0"), 1);
    // the release finds nothing carried: no snap-back
    r.te.up(place);
    // 0.6 s is past the 0.5 s after which a piece let go short is offered again, so a wrong
    // snap-back would show in all three checks. It also ends before 1.3 s, when the chain of piece
    // 0 stops the effects itself and the count of 0 would no longer hold.
    r.te.advance(0.6);
    EXPECT_EQ(r.count("effects-stop", "", ""), 0);
    EXPECT_EQ(s.item[0]->getPosition(), place);
    EXPECT_EQ(r.count("anim", "name", "itemAni0"), 0);
}

// The family and member must be the target that `stage` opens, since the test picks that node up
// as soon as the stage is reached.
struct SnapCase {
    const char* name;
    Stage stage;
    Family family;
    int member;
    const char* hint;
    const char* node;  // the node the family's timeline runs on
};

TEST(TreatmentDrag, LetGoShortItFliesHomeIn03sAndIsOfferedAgain05sAfterTheRelease) {
    const SnapCase cases[] = {
        {"piece", Stage::Piece0, Family::Pieces, 0, "itemAni0", "HouseBg"},
        {"nail", Stage::Nail0, Family::Nails, 0, "NailitemAni0", "Treatment"},
        {"bandage", Stage::Bandage, Family::Tools, 0, "btnAni0", "TreatBg"},
        {"syrup", Stage::Syrup, Family::Tools, 4, "btnAni4", "TreatBg"},
        {"bone", Stage::Bone0, Family::Bones, 0, "BoneAni0", "BoneBg"},
    };
    for (const SnapCase& c : cases) {
        // A fresh rig for each case, because a case ends by dropping its member. Reaching a late
        // stage replays all before it: 13 stages for the first bone.
        Rig r;
        r.reach(c.stage);
        engine::Node* node = r.carried(c.family, c.member);
        // Position and scale are read before the touch: the drag moves the node, and a tool must
        // be back at this scale when it is offered again.
        const Vec2 home = node->getPosition();
        const float trayScale = node->getScale();
        ASSERT_TRUE(r.te.down(Rig::centreOf(node))) << c.name;
        // The shift must be larger than the 0.01 that Rig::near allows. Otherwise the wait for
        // home would end at once and the 0.3 s would not be measured.
        const Vec2 shortOf{home.x + 4, home.y + 6};  // moved, nowhere near its target
        r.te.move(shortOf);
        ASSERT_TRUE(r.isDragging(c.family, c.member)) << c.name;
        const float inHand = node->getScale();
        // With earlier events gone, the one effects-stop found below is that of the release, and
        // its time is the zero for both the 0.3 s and the 0.5 s.
        r.te.clearEvents();
        r.te.up(shortOf);
        const double released = r.timeOf("effects-stop", "", "");
        EXPECT_EQ(r.count("effects-stop", "", ""), 1) << c.name;
        EXPECT_TRUE(r.s->sceneBusy) << c.name;
        EXPECT_FALSE(r.isDragging(c.family, c.member)) << c.name;
        // A member let go short is not used up: it stays open through the flight, while sceneBusy
        // marks the wait until it is offered again.
        EXPECT_TRUE(r.isOpen(c.family, c.member)) << c.name;
        ASSERT_TRUE(r.runUntil([&] { return Rig::near(node->getPosition(), home); }, 0.5)) << c.name;
        EXPECT_NEAR(r.te.now() - released, 0.3, kHalfFrame + kFrame) << c.name;
        if (c.family == Family::Tools) {
            EXPECT_EQ(node->getScale(), inHand) << c.name;  // a tool keeps its in-hand scale until the hint
        }
        // This wait carries on from the arrival at home, so about 0.2 s of it should pass; the
        // check after it still measures from the release.
        ASSERT_TRUE(r.runUntil([&] { return !r.s->sceneBusy; }, 0.5)) << c.name;
        EXPECT_NEAR(r.te.now() - released, 0.5, kHalfFrame + kFrame) << c.name;
        EXPECT_NEAR(r.timeOf("anim", "name", c.hint), r.te.now(), kFrame) << c.name;
        if (c.family == Family::Tools) {
            EXPECT_FLOAT_EQ(node->getScale(), trayScale) << c.name;
        }
        // and it can be picked up again
        r.dropOnTarget(c.family, c.member);
    }
}

TEST(TreatmentDrag, OnlyTheNextMemberOfAFamilyIsOpen) {
    Rig r;
    struct Probe {
        Stage at;
        Family family;
        int open;
    };
    // One rig serves all three probes, so they must stand in play order: reach only plays forward
    // from the stage it is at.
    for (Probe p : {Probe{Stage::Piece2, Family::Pieces, 2}, Probe{Stage::Nail1, Family::Nails, 1},
                    Probe{Stage::Bone1, Family::Bones, 1}}) {
        r.reach(p.at);
        const int members = GamePlaySceneTreatment::members(p.family);
        for (int m = 0; m < members; ++m) {
            // At Piece2, for example, members 0 and 1 are already dropped and 3 to 6 are still to
            // come; all six must be closed and only 2 open.
            EXPECT_EQ(r.isOpen(p.family, m), m == p.open) << int(p.at) << "/" << m;
            if (m == p.open || !r.carried(p.family, m)) continue;
            const Vec2 at = Rig::centreOf(r.carried(p.family, m));
            // Whether the touch is taken is not asserted, since something else may lie at that
            // point. What counts is that the closed member is not carried after the small move.
            r.te.down(at);
            r.te.move({at.x + 3, at.y});
            EXPECT_FALSE(r.isDragging(p.family, m)) << int(p.at) << "/" << m;
            r.te.up({at.x + 3, at.y});
        }
        // at most one target open anywhere
        int open = 0;
        for (Family f : Rig::kFamilies)
            for (int m = 0; m < GamePlaySceneTreatment::members(f); ++m) open += r.isOpen(f, m);
        // The brush belongs to none of the families, so it is added by hand. The sum must be
        // exactly 1: no open target at all would fail as well.
        EXPECT_EQ(open + r.s->brushOpen, 1);
    }
}

TEST(TreatmentDrag, ATapToolClosesOnItsFirstTap) {
    Rig r;
    r.reach(Stage::BloodPressure);
    r.te.clearEvents();
    ASSERT_TRUE(r.tapOn(r.s->btn[1]));
    EXPECT_FALSE(r.s->toolOpen[1]);
    EXPECT_FALSE(r.s->sceneBusy);  // a tap does not make the scene busy
    // The second tap is still taken as a touch, but with the tool closed it must not start the
    // machine again; hence the count of 1 below.
    ASSERT_TRUE(r.tapOn(r.s->btn[1]));
    r.te.advance(1.0);
    EXPECT_EQ(r.count("anim", "name", "BpMachineWorking"), 1);
    EXPECT_FALSE(r.s->carrying(Family::Tools, 1));
}

// One row of a chain: an event expected `at` seconds after the drop or tap.
struct Row {
    double at;
    const char* ev;
    // Left empty for effects-stop, where the kind of event alone is enough to match. An anim is
    // matched by its timeline's name or by the node it runs on.
    const char* field;
    const char* value;
};

// The first row must be an anim matched by name at time 0, because the test takes the origin of
// all the other times from it.
struct ChainCase {
    const char* name;
    Stage stage;
    std::vector<Row> rows;
    Stage next;  // open at the chain's last time
    double opens;
};

TEST(TreatmentDrag, EveryChainRunsOnItsClockFromTheDropOrTheTap) {
    // A family has several cases where its chain changes along the way: piece 6 leads on to the
    // nails, the last nail brings the tools, bone 1 has a tray removed before bone 2, and bone 3
    // also removes the x-ray.
    const std::vector<ChainCase> cases{
        {"piece 0", Stage::Piece0,
         {{0, "anim", "name", "itemDrop0"}, {0.3, "effect", "file", "sounds/join-bone.mp3"},
          {1.3, "effects-stop", "", ""}, {1.3, "effect", "file", "sounds/completion-sound-1.mp3"},
          {3.3, "anim", "name", "itemAni1"}},
         Stage::Piece1, 3.3},
        {"piece 6", Stage::Piece6,
         {{0, "anim", "name", "itemDrop6"}, {3.3, "anim", "name", "NailitemCome"}, {5.3, "anim", "name", "NailitemAni0"}},
         Stage::Nail0, 5.3},
        {"nail 1", Stage::Nail1,
         {{0, "anim", "name", "NailDrop1"}, {0.3, "effect", "file", "sounds/pick-steel.mp3"},
          {1.3, "effect", "file", "sounds/completion-sound-1.mp3"}, {3.3, "anim", "name", "NailitemAni2"}},
         Stage::Nail2, 3.3},
        {"last nail", Stage::Nail2,
         {{0, "anim", "name", "NailDrop2"}, {0.3333, "effect", "file", "sounds/bone-fine.mp3"},
          {2.3333, "effects-stop", "", ""}, {2.3333, "effect", "file", "sounds/completion-sound-1.mp3"},
          {2.3333, "anim", "name", "DeerMove"}, {4.3333, "anim", "name", "itemCome"},
          {6.3333, "anim", "name", "btnAni0"}},
         Stage::Bandage, 6.3333},
        {"bandage", Stage::Bandage,
         {{0, "anim", "name", "btnDrop0"}, {0.3, "effect", "file", "sounds/bandage-apply.mp3"},
          {1.3, "anim", "node", "Ch2"}, {1.3, "effect", "file", "sounds/completion-sound-1.mp3"},
          {3.3, "anim", "name", "btnAni1"}},
         Stage::BloodPressure, 3.3},
        {"blood pressure", Stage::BloodPressure,
         {{0, "anim", "name", "BpMachineWorking"}, {4, "effects-stop", "", ""}, {4, "anim", "name", "BpMachineOut"},
          {4, "effect", "file", "sounds/completion-sound-1.mp3"}, {4, "anim", "node", "Ch2"},
          {7, "anim", "name", "btnAni2"}},
         Stage::XRay, 7},
        {"x-ray", Stage::XRay,
         {{0, "anim", "name", "btnDrop2"}, {0.3, "effect", "file", "sounds/x-ray.mp3"},
          {1.3, "effect", "file", "sounds/completion-sound-1.mp3"}, {4.3, "anim", "name", "TrayCome"},
          {5.3, "anim", "name", "BoneAni0"}},
         Stage::Bone0, 5.3},
        {"bone 1", Stage::Bone1,
         {{0, "anim", "name", "BoneDrop1"}, {0.3, "effect", "file", "sounds/bone-fine.mp3"},
          {3.3, "anim", "name", "TrayRemove"}, {4.8, "anim", "name", "BoneAni2"}},
         Stage::Bone2, 4.8},
        {"bone 3", Stage::Bone3,
         {{0, "anim", "name", "BoneDrop3"}, {3.3, "anim", "name", "RemoveTray1"}, {4.3, "anim", "name", "RemoveXray"},
          {5.8, "anim", "name", "btnAni3"}},
         Stage::Injection, 5.8},
        {"injection", Stage::Injection,
         {{0, "anim", "name", "InjectionApply"}, {2.0, "anim", "node", "Ch2"},
          {2.0, "effect", "file", "sounds/completion-sound-1.mp3"}, {4.0, "anim", "name", "btnAni4"}},
         Stage::Syrup, 4.0},
        {"syrup", Stage::Syrup,
         {{0, "anim", "name", "SyrepDrink"}, {0.5, "effect", "file", "sounds/eatingdrink.mp3"},
          {0.5, "anim", "node", "Ch2"}, {2.0, "effect", "file", "sounds/completion-sound-1.mp3"},
          {4.0, "anim", "name", "btnAni5"}},
         Stage::GridRemover, 4.0},
        {"grid remover", Stage::GridRemover,
         {{0, "anim", "name", "RemoveGrid"}, {1.0, "anim", "name", "ColourgridCome"}}, Stage::Colour, 2.0},
    };
    for (const ChainCase& c : cases) {
        Rig r;
        r.reach(c.stage);
        r.te.clearEvents();
        const double start = r.te.now();
        // playStage asserts inside a helper, where a fatal failure only leaves the helper. This
        // wrapper ends the test too.
        ASSERT_NO_FATAL_FAILURE(r.playStage(c.stage)) << c.name;
        r.stage = c.next;
        // The 8 s limit leaves room for the longest chain, blood pressure, which opens the x-ray
        // after 7 s.
        ASSERT_TRUE(r.runUntil([&] { return r.isOpen(c.next); }, 8.0)) << c.name;
        // the drop or tap happened in the frame of the first touch event that reached it
        double origin = -1;
        for (const auto& e : r.te.eventsOf("anim"))
            if (e.str("name") == c.rows[0].value) origin = e.t;
        // Also fails when the first row's anim never came, as the origin is then still -1.
        ASSERT_GE(origin, start) << c.name;
        // Each search begins half a frame before the row's own time, so that an earlier event of
        // the same kind is not taken for it. The Ch2 anim of the blood pressure chain, for
        // instance, is looked for from just before 4 s.
        for (const Row& row : c.rows)
            EXPECT_NEAR(r.timeOf(row.ev, row.field, row.value, origin + row.at - kHalfFrame) - origin, row.at, kHalfFrame)
                << c.name << ": " << row.ev << " " << row.value;
        EXPECT_NEAR(r.te.now() - origin, c.opens, kHalfFrame + kFrame) << c.name;
        // The grid remover is the one chain here without a cheer; each other chain plays exactly
        // one sound from the TreatmentExp folder.
        if (c.stage != Stage::GridRemover) {
            EXPECT_EQ(r.cheers(), 1) << c.name;
        }
    }
}

TEST(TreatmentDrag, TheLastNailsLoopIsCutByTheJingleAndTheToolHomesAreWhereTheTrayBroughtThem) {
    Rig r;
    r.reach(Stage::Nail2);
    r.te.clearEvents();
    r.playStage(Stage::Nail2);
    // playStage does not move the rig's own stage on, so it is set by hand to match what has been
    // played.
    r.stage = Stage::Bandage;
    // the tray is on its way in: the homes are not taken yet
    ASSERT_TRUE(r.runUntil([&] { return r.count("anim", "name", "itemCome") == 1; }, 5.0));
    // The tray starts at 4.3333 s and the bandage opens at 6.3333 s, 2 s later. After 1.9 s the
    // homes must still be unset, and the next wait allows only 0.2 s more.
    r.te.advance(1.9);
    EXPECT_EQ(r.s->toolHome[0], (Vec2{0, 0}));
    ASSERT_TRUE(r.runUntil([&] { return r.s->toolOpen[0]; }, 0.2));
    std::vector<engine::TraceEvent> loops;
    for (const auto& e : r.te.eventsOf("effect"))
        if (e.str("file") == "sounds/bone-fine.mp3") loops.push_back(e);
    ASSERT_FALSE(loops.empty());
    EXPECT_EQ(loops[0].str("file"), "sounds/bone-fine.mp3");
    EXPECT_TRUE(loops[0].flag("loop"));
    const double stop = r.timeOf("effects-stop", "", "");
    // The loop starts 0.3333 s after the drop and the jingle stops it at 2.3333 s, which leaves
    // 2.0 s of sound.
    EXPECT_NEAR(stop - loops[0].t, 2.0, kHalfFrame);
    for (int k = 0; k < GamePlaySceneTreatment::kTools; ++k) EXPECT_EQ(r.s->toolHome[k], r.s->btn[k]->getPosition()) << k;
    EXPECT_GT(r.s->toolHome[0].y, 500.f);  // up in the tray, not where the file rests it
}
