// The eating scene's table: only the offered food comes up, the drop happens on the first
// move that touches the mouth, a food let go short (or cancelled) slides home with the scene
// shut for 0.2 s, the milk is drunk, a voice after each of the first eight, and the end after
// the ninth.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "game/reward/LevelUp.h"
#include "game/reward/SceneTargets.h"
#include "tests/game/EatingFixture.h"

using namespace eating_fixture;

namespace {
// Added to a whole kFrame wherever a delay is measured below, so a wait may land up to one and a
// half frames from its nominal time.
constexpr double kHalfFrame = kFrame / 2;
constexpr const char* kSelect = "sounds/selection.mp3";
constexpr const char* kEat = "sounds/eating/eat.mp3";
constexpr const char* kDrink = "sounds/eating/drink.mp3";

}  // namespace

// Playing on to Food1 taps through all twelve earlier stages first, so the table is reached
// through the same chain of gates a child goes through.
TEST(EatingFeeding, TheTableRecordsWhereEachFoodRestsAndOffersTheFirst) {
    Rig r;
    ASSERT_NO_FATAL_FAILURE(r.reach(Stage::Food1));
    GamePlaySceneEating& s = *r.s;
    EXPECT_EQ(r.openGates(), 1);
    for (int i = 0; i < GamePlaySceneEating::kFoods; ++i) {
        // The homes are (0, 0) when the scene is built, so a match here means they were recorded
        // after the table arrived. A slide home depends on that.
        EXPECT_EQ(s.foodHome[i], s.food[i]->getPosition()) << i;
        EXPECT_GT(s.foodHome[i].y, 100.f) << i;  // on the table, not below the screen
    }
    EXPECT_TRUE(s.mainTimeline->isPlaying());
    // Only the last entry counts, because the trace still holds the main timeline's earlier moves,
    // such as tableCome.
    EXPECT_EQ(r.timelineOf("eating").back(), "foodAni1 loop");
}

TEST(EatingFeeding, OnlyTheOfferedFoodCanBePickedUp) {
    Rig r;
    ASSERT_NO_FATAL_FAILURE(r.reach(Stage::Food1));
    GamePlaySceneEating& s = *r.s;
    // Starts at 1 because food 0 is the one on offer. Each of the others gets a full drag to the
    // mouth, which would feed it if the scene accepted it.
    for (int i = 1; i < GamePlaySceneEating::kFoods; ++i) {
        SCOPED_TRACE(i);
        const Vec2 rest = s.food[i]->getPosition();
        r.te.clearEvents();
        EXPECT_TRUE(r.pickUp(i));  // kept, for the trail
        r.te.move(Rig::centreOf(s.dummyFace));
        r.te.up(Rig::centreOf(s.dummyFace));
        EXPECT_EQ(s.food[i]->getPosition(), rest);
        EXPECT_EQ(s.carriedFood(), -1);
        EXPECT_EQ(r.effectCount(kSelect), 0);
        // Picking up an offered food poses the main timeline with a frame event, so an empty list
        // shows that no pose was set either.
        EXPECT_TRUE(r.te.eventsOf("frame").empty());
    }
    r.te.clearEvents();
    ASSERT_TRUE(r.pickUp(0));
    EXPECT_EQ(s.carriedFood(), 0);
    EXPECT_EQ(r.effectCount(kSelect), 1);
    // The pose is 370 + 170 * i, which is 370 for food 0. The trace was cleared just before the
    // touch, so this must be the only entry.
    EXPECT_EQ(r.timelineOf("eating"), (std::vector<std::string>{"frame 370"}));
    EXPECT_TRUE(s.hand->isVisible());
    // The hand is already nudging by (1, -10) over 0.4 s. That is 25 units a second downwards, so
    // one frame's step stays within the tolerance of 1.
    EXPECT_NEAR(s.hand->getPositionX(), 466, 1.0);
    EXPECT_NEAR(s.hand->getPositionY(), 312, 1.0);
}

TEST(EatingFeeding, TheFoodIsEatenOnTheFirstMoveThatTouchesTheMouthAndStaysWhenLetGo) {
    Rig r;
    ASSERT_NO_FATAL_FAILURE(r.reach(Stage::Food1));
    GamePlaySceneEating& s = *r.s;
    const engine::Rect face = s.dummyFace->getBoundingBox();
    ASSERT_TRUE(r.pickUp(0));
    // Up from below the mouth a unit at a time: the first move whose box touches it feeds.
    const float half = s.food[0]->getBoundingBox().size.height / 2;
    // Puts the top of the food's box 6 units under the mouth's box. Twelve one-unit moves carry it
    // from 6 below to 5 above that edge, so contact has to come before they run out.
    Vec2 p{face.midX(), face.origin.y - half - 6};
    int movesTouching = 0;
    for (int k = 0; k < 12; ++k, p.y += 1) {
        r.te.move(p);
        const bool touches = s.food[0]->getBoundingBox().intersectsRect(face);
        if (touches) ++movesTouching;
        // The gate must stay open on every move short of contact and be shut by the very move that
        // makes it, without waiting for the finger to lift.
        EXPECT_EQ(s.foodOpen[0], !touches && movesTouching == 0) << k;
        if (movesTouching) break;
    }
    // Fails if the loop ran out of moves without contact. The break also skips the last increment,
    // so p is still the point where the food was eaten.
    ASSERT_EQ(movesTouching, 1);
    EXPECT_EQ(s.carriedFood(), -1);
    EXPECT_FALSE(s.hand->isVisible());
    const Vec2 eatenAt = s.food[0]->getPosition();
    r.te.move(p + Vec2{0, 60});  // no longer carried
    EXPECT_EQ(s.food[0]->getPosition(), eatenAt);
    r.te.up(p + Vec2{0, 60});
    EXPECT_TRUE(r.gate());  // no slide home: the scene stays open
    // Longer than the 0.2 s slide, so a slide started by mistake would have moved the food by now.
    r.te.advance(0.5);
    EXPECT_EQ(s.food[0]->getPosition(), eatenAt);
    EXPECT_EQ(s.food[0]->getNumberOfRunningActions(), 0u);
}

TEST(EatingFeeding, AFoodLetGoShortOrCancelledSlidesHomeIn0_2sWithTheSceneShut) {
    // Each ending gets its own Rig, since the food is fed at the end of the pass and could not be
    // offered again.
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "let go");
        Rig r;
        ASSERT_NO_FATAL_FAILURE(r.reach(Stage::Food1));
        GamePlaySceneEating& s = *r.s;
        const Vec2 home = s.foodHome[0];
        ASSERT_TRUE(r.pickUp(0));
        r.te.move({300, 420});  // the wall, far from the mouth
        EXPECT_EQ(s.food[0]->getPosition(), (Vec2{300, 420}));
        r.te.clearEvents();
        if (cancelled) r.te.cancel({300, 420});
        else r.te.up({300, 420});
        const double released = r.te.now();
        EXPECT_EQ(s.carriedFood(), -1);
        EXPECT_TRUE(s.foodOpen[0]);
        EXPECT_FALSE(r.gate());
        EXPECT_FALSE(s.hand->isVisible());
        // The shut scene refuses the touch itself, so down returns false. A food that is merely
        // not on offer still has its touch kept and returns true.
        EXPECT_FALSE(r.pickUp(0));  // ignored while it slides
        r.te.up(Rig::centreOf(s.food[0]));
        ASSERT_TRUE(r.runUntil([&] { return r.gate(); }, 0.5));
        EXPECT_NEAR(r.te.now() - released, 0.2, kHalfFrame + kFrame);
        EXPECT_EQ(s.food[0]->getPosition(), home);
        // The trace was cleared while the food was carried, so the loop that calls for food 0 must
        // have been restarted by the release, once and with nothing else.
        EXPECT_EQ(r.timelineOf("eating"), (std::vector<std::string>{"foodAni1 loop"}));
        // offered again, and fed this time
        ASSERT_NO_FATAL_FAILURE(r.feed(0));
    }
}

TEST(EatingFeeding, TheTrailFollowsEveryMoveButStopsWhileAFoodIsCarried) {
    Rig r;
    ASSERT_NO_FATAL_FAILURE(r.reach(Stage::Food1));
    GamePlaySceneEating& s = *r.s;
    EXPECT_TRUE(r.te.down({300, 500}));  // the wall
    r.te.move({320, 480});
    EXPECT_TRUE(s.touchTrail()->isActive());
    EXPECT_EQ(s.touchTrail()->getPosition(), (Vec2{320, 480}));
    r.te.up({320, 480});
    EXPECT_FALSE(s.touchTrail()->isActive());

    ASSERT_TRUE(r.pickUp(0));
    EXPECT_TRUE(s.touchTrail()->isActive());
    r.te.move({300, 420});
    // The carrying move still places the trail at the finger and only stops it emitting, so
    // position and activity are checked separately.
    EXPECT_EQ(s.touchTrail()->getPosition(), (Vec2{300, 420}));
    EXPECT_FALSE(s.touchTrail()->isActive());
    r.te.up({300, 420});
}

TEST(EatingFeeding, NineFoodsTheMilkDrunkAVoiceAfterEachAndTheEnd) {
    Rig r;
    ASSERT_NO_FATAL_FAILURE(r.reach(Stage::Food1));
    GamePlaySceneEating& s = *r.s;
    std::set<std::string> voices;
    int voiceCount = 0;
    for (int i = 0; i < GamePlaySceneEating::kFoods; ++i) {
        SCOPED_TRACE(i);
        // Clearing before each food keeps the counts and traces below to one feeding and the wait
        // after it.
        r.te.clearEvents();
        ASSERT_NO_FATAL_FAILURE(r.feed(i));
        const double fed = r.te.now() - kFrame;  // the move's frame
        // Index 2 is the third food, the milk, and the only one with the drinking sound.
        EXPECT_EQ(r.effectCount(i == 2 ? kDrink : kEat), 1);
        EXPECT_EQ(r.effectCount(i == 2 ? kEat : kDrink), 0);
        EXPECT_EQ(r.timelineOf("deer"), (std::vector<std::string>{"MainAni"}));
        // For i = 2 this gives "frame 710" from the pick-up (370 + 340), then "foodMove3" from the
        // feeding, as the names count from 1.
        const std::vector<std::string> held{"frame " + std::to_string(370 + 170 * i), "foodMove" + std::to_string(i + 1)};
        EXPECT_EQ(r.timelineOf("eating"), held);
        if (i + 1 < GamePlaySceneEating::kFoods) {
            ASSERT_TRUE(r.runUntil([&] { return s.foodOpen[i + 1]; }, 4.5));
            EXPECT_NEAR(r.te.now() - fed, 4.0, kHalfFrame + kFrame);
            // The next food's index is i + 1 and its name is one higher, so feeding food 0 leads
            // to foodAni2.
            EXPECT_EQ(r.timelineOf("eating").back(), "foodAni" + std::to_string(i + 2) + " loop");
            for (const auto& e : r.te.eventsOf("effect")) {
                const std::string f = e.str("file");
                // rfind with position 0 matches only at the start of the path, so the eating sound
                // and other effects are not counted as voices.
                if (f.rfind("sounds/eating/speaking/", 0) == 0) {
                    voices.insert(f);
                    ++voiceCount;
                }
            }
            EXPECT_EQ(r.openGates(), 1);
        }
    }
    EXPECT_EQ(voiceCount, 8);
    // Which voices were played is left open. Only the first character of each file name is
    // checked, and it must be 0 to 3.
    for (const std::string& v : voices) {
        const char n = v[std::string("sounds/eating/speaking/").size()];
        EXPECT_TRUE(n >= '0' && n <= '3') << v;
    }
    // The end: 4 s after the ninth, the cheer; 0.7 s later the level-up menu for activity 3.
    const double fed = r.te.now() - kFrame;
    r.te.clearEvents();
    ASSERT_TRUE(r.runUntil([&] { return r.te.find("LevelUp") != nullptr; }, 6.0));
    const double cheer = r.timeOf("effect", "file", "sounds/completion.mp3");
    EXPECT_NEAR(cheer - fed, 4.0, kHalfFrame + kFrame);
    EXPECT_NEAR(r.te.now() - cheer, 0.7, kHalfFrame + kFrame);
    EXPECT_TRUE(r.te.eventsOf("effect").size() >= 2u);  // with an expression sound
    auto* menu = dynamic_cast<game::LevelUp*>(r.te.find("LevelUp"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getActivityNumber(), 3);
    EXPECT_EQ(menu->getParent(), r.s);
    EXPECT_EQ(menu->getLocalZOrder(), 5);
    EXPECT_EQ(s.homeButton()->getScale(), 0.f);
    EXPECT_EQ(s.forwardButton()->getScale(), 0.f);
    // The count stops short of Stage::End, so the open menu is not included and every play and
    // food gate must be shut.
    EXPECT_EQ(r.openGates(), 0);

    // Its "next" leads on to the dress-up scene, "replay" builds this scene again.
    game::SceneTargets::instance().setActivity(4, [] { return namedScene("GamePlayScenceDressUp"); });
    r.te.advance(2.0);
    r.te.clearEvents();
    r.te.tapNode("levelUpMenu/next");
    const auto scenes = r.te.eventsOf("scene");
    // Exactly one scene event, so a single tap must not start the change twice.
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].str("name"), "GamePlayScenceDressUp");
}
