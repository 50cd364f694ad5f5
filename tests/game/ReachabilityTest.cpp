// What every stage of every activity offers the child can be reached by a finger: played
// through from the start, at each stage (and with each carried thing in the hand) the stage's
// own thing is among the offers of the screen in front, every offered thing is on the screen
// and shown, and the centre of every target it is to be carried to lies on the screen. The
// keyboard's ring, the switches and the hints walk these offers, so a thing off the screen
// or hidden here is a stage nobody could play.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/toolkit/Offer.h"
#include "host/NodePath.h"
#include "tests/game/DressUpFixture.h"
#include "tests/game/EatingFixture.h"
#include "tests/game/TreatmentFixture.h"
#include "tests/game/WakeUpFixture.h"

namespace {

using engine::Node;
using engine::Vec2;

bool onScreen(Vec2 p) { return p.x >= 0.f && p.y >= 0.f && p.x <= 960.f && p.y <= 640.f; }


const game::Offer* offerOf(const game::Offers& offers, const Node* thing) {  // nullptr: not offered
    for (const game::Offer& o : offers)
        if (o.thing == thing) return &o;
    return nullptr;
}

// `screen` offers `expected` (when given), and everything it offers can be reached.
void expectReachable(const game::OfferSource& screen, const std::string& where, const Node* expected) {
    SCOPED_TRACE(where);
    const game::Offers offers = screen.offers();
    if (expected) {
        EXPECT_TRUE(offerOf(offers, expected)) << expected->getName() << " is not offered: "
                                               << host::whyUntouchable(*expected);
    }
    for (const game::Offer& o : offers) {
        ASSERT_TRUE(o.thing);
        EXPECT_EQ(host::whyUntouchable(*o.thing), "") << "offered " << o.thing->getName();
        for (const Node* t : o.targets) {
            const Vec2 c = host::designCentreOf(*t);
            EXPECT_TRUE(onScreen(c)) << o.thing->getName() << "'s target " << t->getName() << " at (" << c.x << ", "
                                     << c.y << ")";
        }
    }
}

// A thing to carry is taken and checked in the hand, then let go where it was and waited for
// until it is offered again, so that the stage goes on as if nothing had happened.
void expectReachableInHand(testing_support::TestEngine& te, const game::OfferSource& screen, const std::string& where,
                           Node* thing, const std::function<bool()>& busy) {
    const game::Offers before = screen.offers();
    const game::Offer* offer = offerOf(before, thing);
    if (!offer || offer->kind == game::Offer::Kind::Tap) return;
    const Vec2 at = host::designCentreOf(*thing);
    ASSERT_TRUE(te.down(at)) << where;
    ASSERT_TRUE(screen.carrying()) << where;
    expectReachable(screen, where + ", in the hand", nullptr);
    te.up(at);
    const double until = te.now() + 3.0;
    while ((busy() || !offerOf(screen.offers(), thing)) && te.now() < until) te.frames(1);
    ASSERT_TRUE(offerOf(screen.offers(), thing)) << where << ": not offered again after a let-go";
}

// The level-up menu, once its buttons have come.
void expectReachableEnd(testing_support::TestEngine& te, const std::string& activity) {
    const auto* menu = dynamic_cast<const game::OfferSource*>(te.find("LevelUp"));
    ASSERT_TRUE(menu) << activity;
    const double until = te.now() + 5.0;
    while (menu->offers().empty() && te.now() < until) te.frames(1);
    EXPECT_FALSE(menu->offers().empty()) << activity << ": the level-up menu offers nothing";
    expectReachable(*menu, activity + ", the level-up menu", nullptr);
}

void wakeUp() {
    using namespace wakeup_fixture;
    Rig r;
    GamePlaySceneWakeUp& s = *r.s;
    auto thingOf = [&](Stage st) -> Node* {
        switch (st) {
            case Stage::Tape: return s.tape;
            case Stage::Button1: return s.btn[0];
            case Stage::Paste: return s.paste;
            case Stage::Brush: return r.role(WakeUpTool::kBrush).touchTarget;
            case Stage::Glass: return r.role(WakeUpTool::kGlass).touchTarget;
            case Stage::EarCleaner: return r.role(WakeUpTool::kERemover).touchTarget;
            case Stage::CircleRemover: return r.role(WakeUpTool::kCRemover).touchTarget;
            case Stage::Button4: return s.btn[3];
            case Stage::Soap: return s.soap;
            case Stage::Shower: return s.shower;
            case Stage::Towel: return s.towel;
            case Stage::Button5: return s.btn[4];
            case Stage::Pencil1: return s.pencil[0];
            case Stage::Pencil2: return s.pencil[1];
            case Stage::Pencil3: return s.pencil[2];
            case Stage::Item1: case Stage::Item2: case Stage::Item3: case Stage::Item4:
                return s.item[int(st) - int(Stage::Item1)];
            case Stage::End: return nullptr;
        }
        return nullptr;
    };
    for (int n = 0; n < int(Stage::End); ++n) {
        const Stage st = Stage(n);
        ASSERT_NO_FATAL_FAILURE(r.reach(st));
        const std::string where = "wake-up stage " + std::to_string(n);
        expectReachable(s, where, thingOf(st));
        ASSERT_NO_FATAL_FAILURE(expectReachableInHand(r.te, s, where, thingOf(st), [&] { return !r.gate(); }));
    }
    ASSERT_NO_FATAL_FAILURE(r.reach(Stage::End));
    expectReachableEnd(r.te, "wake-up");
}

void treatment() {
    using namespace treatment_fixture;
    Rig r;
    GamePlaySceneTreatment& s = *r.s;
    auto thingOf = [&](Stage st) -> Node* {
        const int n = int(st);
        if (st <= Stage::Piece6) return s.item[n];
        if (st <= Stage::Nail2) return s.nail[n - int(Stage::Nail0)];
        if (st <= Stage::XRay) return s.btn[n - int(Stage::Bandage)];
        if (st <= Stage::Bone3) return s.crackbone[n - int(Stage::Bone0)];
        if (st <= Stage::GridRemover) return s.btn[3 + n - int(Stage::Injection)];
        if (st == Stage::Colour) return s.inner[1];
        if (st == Stage::Brush) return s.brush;
        return nullptr;
    };
    for (int n = 0; n < int(Stage::End); ++n) {
        const Stage st = Stage(n);
        ASSERT_NO_FATAL_FAILURE(r.reach(st));
        const std::string where = "treatment stage " + std::to_string(n);
        expectReachable(s, where, thingOf(st));
        ASSERT_NO_FATAL_FAILURE(expectReachableInHand(r.te, s, where, thingOf(st), [&] { return s.sceneBusy; }));
    }
    ASSERT_NO_FATAL_FAILURE(r.reach(Stage::End));
    expectReachableEnd(r.te, "treatment");
}

void eating() {
    using namespace eating_fixture;
    Rig r;
    GamePlaySceneEating& s = *r.s;
    for (int n = 0; n < int(Stage::End); ++n) {
        const Stage st = Stage(n);
        ASSERT_NO_FATAL_FAILURE(r.reach(st));
        const std::string where = "eating stage " + std::to_string(n);
        expectReachable(s, where, r.targetOf(st));
        ASSERT_NO_FATAL_FAILURE(expectReachableInHand(r.te, s, where, r.targetOf(st), [&] { return !r.gate(); }));
    }
    ASSERT_NO_FATAL_FAILURE(r.reach(Stage::End));
    expectReachableEnd(r.te, "eating");
}

// Dress-up has no chain: every category, each of its pages, a thing in the hand and worn.
void dressUp() {
    using namespace dressup_fixture;
    Rig r;
    GamePlayScenceDressUp& s = *r.s;
    ASSERT_NO_FATAL_FAILURE(r.untilOpen());
    for (int c = 0; c < DressUpGrid::kCategories; ++c) expectReachable(s, "dress-up at the start", s.btn[c]);
    for (int c = 0; c < DressUpGrid::kCategories; ++c) {
        const std::string where = "dress-up category " + std::to_string(c);
        r.category(c);
        for (int page = 0; page < DressUpGrid::kPages; ++page) {
            const int item = s.currentPage * DressUpGrid::kSlots;
            expectReachable(s, where + ", page " + std::to_string(s.currentPage), r.picture(c, item));
            expectReachable(s, where + ", next page", s.gridBtn[0]);
            if (page + 1 < DressUpGrid::kPages) r.nextPage();
        }
        const int item = s.currentPage * DressUpGrid::kSlots;
        ASSERT_TRUE(r.te.down(Rig::centreOf(r.picture(c, item)))) << where;
        expectReachable(s, where + ", in the hand", s.itemMove);
        r.te.move(Rig::centreOf(s.applyItem[c]));
        r.te.up(Rig::centreOf(s.applyItem[c]));
        ASSERT_TRUE(r.runUntil([&] { return !s.sceneBusy; }, 2.0)) << where;
        expectReachable(s, where + ", worn", s.btn[c]);
    }
}

TEST(Reachability, EveryOfferedThingOfEveryStageOfEveryActivityIsOnTheScreenAndShown) {
    const struct {
        const char* name;
        void (*play)();
    } activities[] = {{"wake-up", wakeUp}, {"treatment", treatment}, {"eating", eating}, {"dress-up", dressUp}};
    for (const auto& a : activities) {
        SCOPED_TRACE(a.name);
        a.play();
    }
}

}  // namespace
