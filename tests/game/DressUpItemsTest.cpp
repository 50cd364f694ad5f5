// The dress-up scene's things to wear: the pick, the carrying, the drop on the first move
// that touches the category's own place (none over another's), the application at 0.5 s and the cheer at 1.5 s, horns on both
// sides, a later thing replacing an earlier one, letting go short, and a damaged scene file.

#include "tests/game/DressUpFixture.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "tests/support/TempDir.h"

using namespace dressup_fixture;

// The page is opened first and the events cleared, so the trace holds just what the touch itself
// causes. The touch is then sent by hand and not through pickUp, which would tap the category
// again and add its events.
TEST(DressUpItems, APickHidesTheGridAndTheHandShowsWhereToDrop) {
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    rig.showItem(2, 6);
    rig.te.clearEvents();
    ASSERT_TRUE(rig.te.down(Rig::centreOf(rig.picture(2, 6))));
    EXPECT_TRUE(s.carrying());
    EXPECT_FALSE(s.choiceOpen);
    EXPECT_EQ(s.chosenItem, 6);
    EXPECT_FALSE(s.grid->isVisible());
    for (int i = 0; i < DressUpGrid::kItems; ++i) EXPECT_FALSE(rig.picture(2, i)->isVisible());
    EXPECT_TRUE(s.itemMove->isVisible());
    // Items count from 0 while folders and files count from 1: category 2, item 6 is Applieditem3
    // and 7.png. The copy carries the small picture, not the one that is worn.
    EXPECT_EQ(s.itemMove->getFileName(), "DressUp/Applieditem3/Small/7.png");
    EXPECT_EQ(rig.anims("handPointer"), std::vector<std::string>{"HandAni2 loop"});
    // The carried thing follows the finger.
    rig.te.move({300.f, 300.f});
    EXPECT_EQ(s.itemMove->getPosition(), Vec2(300.f, 300.f));
}

// Where the carried copy's box would be with the finger at `finger`: its box as it stands,
// moved with it (the copy is placed at the finger).
engine::Rect carriedBoxAt(const engine::Node* carried, Vec2 finger) {
    // Origin minus position is the box's fixed offset from the node, so adding the finger gives
    // the box there. With the copy at (100, 100), its box starting at (80, 70) and the finger at
    // (300, 300), the result starts at (280, 270). The size is left alone and the node is not
    // moved.
    engine::Rect box = carried->getBoundingBox();
    box.origin = box.origin - carried->getPosition() + finger;
    return box;
}

// Creeping onto its place a unit a move, from each side: the copy is taken on the first move
// whose box touches the place's box, not a move before, whatever other place it crosses on
// the way (from above the glasses pass the horns' place, from the left the necklace passes
// the flower's).
TEST(DressUpItems, TheDropComesOnTheFirstMoveThatTouchesItsOwnPlace) {
    // The step is what one move adds to the finger. It also fixes the starting side, since the
    // start lies against the step from the place's centre; the text is just for the failure trace.
    struct Approach {
        const char* from;
        Vec2 step;
    };
    const Approach approaches[] = {
        {"the left", {1.f, 0.f}}, {"the right", {-1.f, 0.f}}, {"below", {0.f, 1.f}},
        {"above", {0.f, -1.f}},   {"below-left", {1.f, 1.f}},
    };
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    // All 25 rounds share one scene, so each must end with the finger up and the scene free, or
    // the next pick is refused. Wearing the same item again is fine: the slot is simply given the
    // same picture.
    for (int c = 0; c < DressUpGrid::kCategories; ++c)
        for (const Approach& a : approaches) {
            SCOPED_TRACE(std::to_string(c) + " from " + a.from);
            ASSERT_TRUE(rig.pickUp(c, 3));
            // Both boxes are read after the pick, when itemMove shows the picture being carried;
            // its size decides how far off the start must be.
            const engine::Rect place = s.applyItem[c]->getBoundingBox();
            const engine::Size item = s.itemMove->getBoundingBox().size;
            // 30 units short of touching, kept on the screen.
            Vec2 p = place.center() - Vec2{a.step.x * (place.size.width + item.width) / 2.f,
                                           a.step.y * (place.size.height + item.height) / 2.f} -
                     a.step * 30.f;
            // The stage is 960 by 640. Clamping can eat into the 30 units for a place near an
            // edge, which is why the next line checks that the start is still clear of the place.
            p = {std::clamp(p.x, 0.f, 960.f), std::clamp(p.y, 0.f, 640.f)};
            ASSERT_FALSE(carriedBoxAt(s.itemMove, p).intersectsRect(place));
            bool touches = false;
            int moves = 0;
            // The bound of 200 ends a run that never touches; the gap of about 30 units at a unit
            // a move needs far fewer. The step is also added after the touching move, so the
            // finger is later lifted one step further on.
            for (; moves < 200 && !touches; ++moves, p = p + a.step) {
                // Worked out before the move is sent: a move that touches drops the copy and sends
                // it flying, after which its box no longer tells where the finger held it.
                touches = carriedBoxAt(s.itemMove, p).intersectsRect(place);
                rig.te.move(p);
                // Checked at each move in both directions: a drop too early and a drop too late
                // both fail here.
                ASSERT_EQ(s.carrying(), !touches) << "at (" << p.x << ", " << p.y << ")";
            }
            ASSERT_TRUE(touches);
            // The count includes the touching move, so 2 means that at least one move before it
            // left the thing in hand.
            EXPECT_GE(moves, 2) << "it came from short of the place";
            EXPECT_TRUE(s.sceneBusy);
            rig.te.up(p);
            // The scene refuses touches from the drop to the cheer, so the next round's pick has
            // to wait for it.
            ASSERT_TRUE(rig.runUntil([&] { return !s.sceneBusy; }, 2.0));
            EXPECT_EQ(rig.wornFile(c), s.category(c).wornPicture(4));
        }
}

// Held over another category's place (touching it, clear of its own), nothing is taken.
TEST(DressUpItems, OverAnotherCategorysPlaceNothingIsTaken) {
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    for (int c = 0; c < DressUpGrid::kCategories; ++c)
        for (int other = 0; other < DressUpGrid::kCategories; ++other) {
            if (other == c) continue;
            SCOPED_TRACE(std::to_string(c) + " over " + std::to_string(other));
            // Compared with what was worn before and not with an empty name, because a slot may
            // show a picture before anything is put on it.
            const std::string ownBefore = rig.wornFile(c), otherBefore = rig.wornFile(other);
            ASSERT_TRUE(rig.pickUp(c, 0));
            const engine::Rect own = s.applyItem[c]->getBoundingBox(), wrong = s.applyItem[other]->getBoundingBox();
            // Tries finger points 2 units apart, up to 40 beyond the other place on each side, and
            // keeps the first where the carried box touches that place and clears its own. It
            // stays empty if there is none, and the assertion below then stops the test before it
            // is read.
            std::optional<Vec2> over;
            for (float x = wrong.minX() - 40.f; x <= wrong.maxX() + 40.f && !over; x += 2.f)
                for (float y = wrong.minY() - 40.f; y <= wrong.maxY() + 40.f && !over; y += 2.f) {
                    const engine::Rect box = carriedBoxAt(s.itemMove, {x, y});
                    if (box.intersectsRect(wrong) && !box.intersectsRect(own)) over = Vec2{x, y};
                }
            ASSERT_TRUE(over) << "the places lie apart";
            rig.te.move(*over);
            EXPECT_TRUE(s.carrying());
            EXPECT_FALSE(s.sceneBusy);
            rig.te.up(*over);
            // Longer than the 0.5 s a dropped thing needs to land, so one taken by mistake would
            // be worn by now.
            rig.te.advance(0.6);
            EXPECT_EQ(rig.wornFile(c), ownBefore);
            EXPECT_EQ(rig.wornFile(other), otherBefore);
        }
}

// The number n of a played "<prefix>n.mp3", or -1.
int numberOf(const std::vector<std::string>& effects, const std::string& prefix) {
    // The prefix must stand at the very start, and its closing slash keeps "sounds/DressUpitem/"
    // from matching "sounds/DressUpitemApply/". The number is read up to the dot:
    // "sounds/Exp/10.mp3" gives 10. The first match wins.
    for (const std::string& f : effects)
        if (f.rfind(prefix, 0) == 0) return std::stoi(f.substr(prefix.size()));
    // Below every valid number, so a sound that was not played fails the callers' checks for at
    // least 0.
    return -1;
}

TEST(DressUpItems, TheThingLandsAtHalfASecondAndTheCheerFreesTheSceneAtOneAndAHalf) {
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    ASSERT_TRUE(rig.pickUp(3, 9));
    rig.te.clearEvents();
    const Vec2 place = s.applyItem[3]->getPosition();
    // Touches the place off its centre, so the copy has some way to fly before it stands on the
    // place's position.
    rig.te.move(Rig::centreOf(s.applyItem[3]) + Vec2{20.f, 10.f});
    EXPECT_EQ(rig.anims("handPointer"), std::vector<std::string>{"HandEmpty3"});
    // The hand's change marks the moment of the drop in the trace; the times below are measured
    // from it.
    const double dropAt = rig.timeOf("anim", "name", "HandEmpty3");
    rig.te.up(Rig::centreOf(s.applyItem[3]));
    // In flight: nothing worn yet, every touch refused.
    rig.te.advance(0.3);
    EXPECT_EQ(rig.wornFile(3), "");
    EXPECT_FALSE(rig.tapOn(s.btn[0]));
    // An answered category tap returns false as well, so it is the unchanged category that shows
    // the tap was refused.
    EXPECT_EQ(s.currentCategory, 3);
    ASSERT_TRUE(rig.runUntil([&] { return rig.wornFile(3) != ""; }, 0.5));
    EXPECT_EQ(rig.wornFile(3), "DressUp/Applieditem4/10.png");
    EXPECT_EQ(s.itemMove->getPosition(), place) << "it flew onto its place";
    EXPECT_FALSE(s.itemMove->isVisible());
    EXPECT_EQ(s.shinestar->getPosition(), place);
    // Allows one frame because timed steps run on frames, plus a little for rounding.
    EXPECT_NEAR(rig.timeOf("effect", "file", "sounds/DressUpitem/") - dropAt, 0.5, kFrame + 1e-6);
    EXPECT_NEAR(rig.timeOf("effect", "file", "sounds/DressUpitemApply/") - dropAt, 0.5, kFrame + 1e-6);
    EXPECT_NEAR(rig.timeOf("anim", "name", "MainAni") - dropAt, 0.5, kFrame + 1e-6);
    EXPECT_EQ(rig.anims("Deer"), std::vector<std::string>{"MainAni"});
    const std::vector<std::string> played = rig.effects();
    EXPECT_GE(numberOf(played, "sounds/DressUpitem/"), 0);
    EXPECT_LT(numberOf(played, "sounds/DressUpitem/"), 4);
    EXPECT_GE(numberOf(played, "sounds/DressUpitemApply/"), 0);
    EXPECT_LT(numberOf(played, "sounds/DressUpitemApply/"), 7);
    EXPECT_TRUE(s.sceneBusy);
    EXPECT_FALSE(rig.tapOn(s.btn[0])) << "still refused until the cheer";
    ASSERT_TRUE(rig.runUntil([&] { return !s.sceneBusy; }, 1.1));
    // The clock is read after the run has stopped, so it gets a frame more than the traced times
    // do.
    EXPECT_NEAR(rig.te.now() - dropAt, 1.5, 2 * kFrame);
    const int cheer = numberOf(rig.effects(), "sounds/Exp/");
    EXPECT_GE(cheer, 0);
    EXPECT_LT(cheer, 11);
    EXPECT_NEAR(rig.timeOf("effect", "file", "sounds/Exp/") - dropAt, 1.5, kFrame + 1e-6);
    EXPECT_TRUE(s.shinestar->isActive());
    rig.category(0);
    EXPECT_EQ(s.currentCategory, 0) << "listening again";
}

TEST(DressUpItems, TheDrawsComeFromTheEnginesRandomSourceInTheirOrder) {
    Rig rig;
    rig.untilOpen();
    // A copy of the source, taken once the start is over: drawing from it leaves the engine's own
    // source where it was. The match holds as long as nothing else draws between here and the
    // cheer.
    engine::Random expected = rig.te.engine().random();
    rig.te.clearEvents();
    rig.wear(1, 0);
    // The declarations run left to right, so the draws come in the scene's order: the thing's
    // sound, the praise for applying it, the cheer. Another order or another range would give
    // other numbers.
    const int item = expected.below(4), apply = expected.below(7), cheer = expected.below(11);
    std::vector<std::string> drawn;
    // Opening the category plays its own click, which is not drawn.
    for (const std::string& f : rig.effects())
        if (f != "sounds/selection.mp3") drawn.push_back(f);
    EXPECT_EQ(drawn, (std::vector<std::string>{
                                 "sounds/DressUpitem/" + std::to_string(item) + ".mp3",
                                 "sounds/DressUpitemApply/" + std::to_string(apply) + ".mp3",
                                 "sounds/Exp/" + std::to_string(cheer) + ".mp3"}));
}

TEST(DressUpItems, EveryThingOfEveryCategoryIsWornFromItsOwnPicture) {
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    for (int c = 0; c < DressUpGrid::kCategories; ++c)
        for (int i = 0; i < DressUpGrid::kItems; ++i) {
            // A fatal failure inside wear only returns from wear; the macro stops the whole test
            // on it, so later items are not tried on a stuck scene.
            ASSERT_NO_FATAL_FAILURE(rig.wear(c, i)) << c << " " << i;
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(rig.wornFile(c), "DressUp/Applieditem" + std::to_string(c + 1) + "/" + n + ".png");
            // Horns are the one category with a second picture: the right horn takes the same
            // number from its own folder.
            if (c == 0) {
                EXPECT_EQ(s.rightHorn->getFileName(), "DressUp/RightHorns/" + n + ".png");
            }
        }
    // Each kind still worn in its own place, the horn from the first pass.
    for (int c = 0; c < DressUpGrid::kCategories; ++c) EXPECT_EQ(rig.wornFile(c), s.category(c).wornPicture(12)) << c;
}

TEST(DressUpItems, AHornChangesBothHornsAndALaterThingReplacesTheEarlier) {
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    // Read before anything is worn, so that the sizes compared at the end are those the scene
    // began with.
    const engine::Size leftSize = s.wearSlot[0]->getContentSize(), rightSize = s.rightHorn->getContentSize();
    rig.wear(0, 2);
    EXPECT_EQ(rig.wornFile(0), "DressUp/Applieditem1/3.png");
    EXPECT_EQ(s.rightHorn->getFileName(), "DressUp/RightHorns/3.png");
    rig.wear(1, 5);
    rig.wear(0, 10);
    EXPECT_EQ(rig.wornFile(0), "DressUp/Applieditem1/11.png");
    EXPECT_EQ(s.rightHorn->getFileName(), "DressUp/RightHorns/11.png");
    EXPECT_EQ(rig.wornFile(1), "DressUp/Applieditem2/6.png") << "other kinds stay";
    EXPECT_EQ(s.wearSlot[0]->getContentSize(), leftSize) << "the slot keeps its place and size";
    EXPECT_EQ(s.rightHorn->getContentSize(), rightSize);
    EXPECT_EQ(rig.wornFile(2), "");
}

TEST(DressUpItems, LettingGoShortLosesTheThingAndTheGridStaysShut) {
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    ASSERT_TRUE(rig.pickUp(4, 1));
    // Releases over another category's button: a touch that began as a carry must not open that
    // category when it ends.
    rig.te.move(Rig::centreOf(s.btn[2]));
    rig.te.clearEvents();
    rig.te.up(Rig::centreOf(s.btn[2]));
    EXPECT_FALSE(s.carrying());
    EXPECT_FALSE(s.itemMove->isVisible());
    EXPECT_EQ(rig.anims("handPointer"), std::vector<std::string>{"HandEmpty4"});
    EXPECT_FALSE(s.grid->isVisible());
    EXPECT_FALSE(s.choiceOpen);
    EXPECT_FALSE(s.sceneBusy);
    EXPECT_EQ(rig.wornFile(4), "");
    // The old spot of the picture gives nothing now.
    EXPECT_TRUE(rig.te.down(Rig::centreOf(rig.picture(4, 1))));
    EXPECT_FALSE(s.carrying());
    rig.te.up(Rig::centreOf(rig.picture(4, 1)));
    rig.category(4);
    EXPECT_TRUE(s.grid->isVisible());
    EXPECT_TRUE(s.choiceOpen);
}

TEST(DressUpItems, ACancelledTouchLetsGoLikeALiftedFinger) {
    Rig rig;
    rig.untilOpen();
    ASSERT_TRUE(rig.pickUp(0, 0));
    rig.te.cancel({300.f, 300.f});
    EXPECT_FALSE(rig.s->carrying());
    EXPECT_FALSE(rig.s->itemMove->isVisible());
}

TEST(DressUpItems, ADamagedSceneFilePlaysWithoutCrashing) {
    testing_support::TempDir overlay;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the rig loads the scene from the overlay.
    std::ofstream(overlay / "DressUp.csb") << "{ not json";
    Rig rig(Rig::Banner::Closed, overlay.path());
    GamePlayScenceDressUp& s = *rig.s;
    EXPECT_EQ(s.grid, nullptr);
    EXPECT_EQ(s.itemMove, nullptr);
    // Passes the 1.5 s of the start that follows the banner, so its timed opening runs without the
    // nodes too.
    rig.te.advance(2.0);
    for (float x = 20.f; x < 960.f; x += 97.f)
        for (float y = 20.f; y < 640.f; y += 83.f) {
            // Home would leave the scene, and the check at the end needs it still running. Of the
            // 80 points this skips three: x 602, 699 and 796 at y 20.
            if (x > 580.f && x < 820.f && y < 80.f) continue;  // home, sound, camera
            rig.te.down({x, y});
            rig.te.move({x + 40.f, y + 30.f});
            rig.te.up({x + 40.f, y + 30.f});
        }
    EXPECT_EQ(rig.te.find("GamePlayScenceDressUp"), &s);
}
