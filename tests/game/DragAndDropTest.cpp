// Everything a child carries, in all four activities, held to one set of rules: crept towards
// its target a unit a move it is taken on the first move whose box touches the target's box
// (a rub or a paint does its first step there), not a move before; held over another target
// nothing happens; let go short, or with the touch cancelled, it goes back and is offered
// again. The boxes are worked out here, in design space, from where the thing sits under the
// finger, not asked of the playfield.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "tests/game/DressUpFixture.h"
#include "tests/game/EatingFixture.h"
#include "tests/game/TreatmentFixture.h"
#include "tests/game/WakeUpFixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// A node's box in design space (the panels the game carries things on are not scaled).
Rect designBox(const Node* n) {
    const Rect box = n->getBoundingBox();
    const Node* parent = n->getParent();
    if (!parent) return box;
    const Vec2 a = parent->convertToWorldSpace(box.origin);
    const Vec2 b = parent->convertToWorldSpace(box.origin + Vec2{box.size.width, box.size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec2 designPosition(const Node* n) {
    return n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
}

// Where the carried node's box will be once a move has put it under the finger at `finger`.
struct Hold {
    Vec2 offset;  // from the node's position to its box's corner
    engine::Size size;
    explicit Hold(const Node* n) : offset(designBox(n).origin - designPosition(n)), size(designBox(n).size) {}
    Rect boxAt(Vec2 finger) const { return {finger.x + offset.x, finger.y + offset.y, size.width, size.height}; }
    Vec2 fingerFor(Vec2 boxCentre) const { return boxCentre - offset - Vec2{size.width / 2, size.height / 2}; }
};

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

bool onScreen(Vec2 p) { return p.x >= 0.f && p.y >= 0.f && p.x <= 960.f && p.y <= 640.f; }

// One carried thing, offered at its stage of a running scene.
struct Carried {
    std::shared_ptr<void> rig;  // keeps the scene running
    testing_support::TestEngine* te = nullptr;
    bool drop = true;  // taken by the target; otherwise a rub or a paint, which stays in hand
    std::function<Node*()> grip;    // where a finger takes it
    std::function<Node*()> node;    // what moves with the finger
    std::function<Node*()> target;
    std::vector<Node*> elsewhere;   // the scene's other targets
    std::function<bool()> inHand;   // the scene says it is carried
    // Grows when the target takes it (a drop) or when a rub or paint step is done.
    std::function<double()> progress;
    // Back where it rests after a let-go (dress-up: the copy gone, the grid shut).
    std::function<bool()> atRest;
    // What the child does before taking it again (nothing: the scene offers it by itself).
    std::function<void()> beforeAgain;
};

struct Case {
    std::string name;
    std::function<std::optional<Carried>()> start;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// ---- the four activities' tables ----

// The scene of `rig` played up to the stage that offers the thing; nothing if it is not reached.
template <class R>
std::optional<Carried> on(const std::shared_ptr<R>& rig) {
    if (testing::Test::HasFatalFailure()) return std::nullopt;
    Carried c;
    c.rig = rig;
    c.te = &rig->te;
    return c;
}

namespace treatment {
using namespace treatment_fixture;

std::vector<Node*> targetsBut(GamePlaySceneTreatment& s, const Node* own) {
    std::vector<Node*> all;
    for (Family f : Rig::kFamilies)
        for (int m = 0; m < GamePlaySceneTreatment::members(f); ++m)
            if (Node* t = s.target(f, m); t && t != own) all.push_back(t);
    return all;
}

Vec2 homeOf(const GamePlaySceneTreatment& s, Family f, int m) {
    switch (f) {
        case Family::Pieces: return s.itemHome[m];
        case Family::Nails: return s.nailHome[m];
        case Family::Tools: return s.toolHome[m];
        case Family::Bones: return s.boneHome[m];
    }
    return {};
}

std::optional<Carried> member(Family f, int m, Stage stage) {
    auto rig = std::make_shared<Rig>();
    rig->reach(stage);
    std::optional<Carried> c = on(rig);
    if (!c) return c;
    GamePlaySceneTreatment& s = *rig->s;
    c->grip = c->node = [&s, f, m] { return s.carried(f, m); };
    c->target = [&s, f, m] { return s.target(f, m); };
    c->elsewhere = targetsBut(s, s.target(f, m));
    c->inHand = [&s, f, m] { return s.carrying(f, m); };
    c->progress = [&s, f, m] { return s.open(f, m) ? 0.0 : 1.0; };
    c->atRest = [&s, f, m] { return near(s.carried(f, m)->getPosition(), homeOf(s, f, m)); };
    return c;
}

std::optional<Carried> brush() {
    auto rig = std::make_shared<Rig>();
    rig->reach(Stage::Brush);
    std::optional<Carried> c = on(rig);
    if (!c) return c;
    GamePlaySceneTreatment& s = *rig->s;
    c->drop = false;
    c->grip = c->node = [&s] { return s.brush; };
    c->target = [&s] { return s.colourHouse; };
    c->elsewhere = targetsBut(s, nullptr);
    c->inHand = [&s] { return s.carryingBrush(); };
    c->progress = [&s] { return s.colourHouse->getOpacity(); };
    c->atRest = [&s] { return near(s.brush->getPosition(), s.brushRest); };
    return c;
}

void cases(std::vector<Case>& out) {
    auto add = [&](std::string name, Family f, int m, Stage stage) {
        out.push_back({"Treatment" + name, [=] { return member(f, m, stage); }});
    };
    for (int m = 0; m < GamePlaySceneTreatment::kPieces; ++m)
        add("Piece" + std::to_string(m), Family::Pieces, m, Stage(int(Stage::Piece0) + m));
    for (int m = 0; m < GamePlaySceneTreatment::kNails; ++m)
        add("Nail" + std::to_string(m), Family::Nails, m, Stage(int(Stage::Nail0) + m));
    add("Bandage", Family::Tools, 0, Stage::Bandage);
    add("XRay", Family::Tools, 2, Stage::XRay);
    add("Injection", Family::Tools, 3, Stage::Injection);
    add("Syrup", Family::Tools, 4, Stage::Syrup);
    for (int m = 0; m < GamePlaySceneTreatment::kBones; ++m)
        add("Bone" + std::to_string(m), Family::Bones, m, Stage(int(Stage::Bone0) + m));
    out.push_back({"TreatmentBrushPaint", brush});
}

}  // namespace treatment

namespace wakeup {
using namespace wakeup_fixture;

std::vector<Node*> zonesBut(GamePlaySceneWakeUp& s, const Node* own) {
    std::vector<Node*> all{s.dummyTeeth, s.dummyEar, s.dummyCirlce, s.dummyFace, s.basket};
    all.insert(all.end(), s.dummyColor.begin(), s.dummyColor.end());
    std::erase_if(all, [own](Node* n) { return !n || n == own; });
    return all;
}

std::optional<Carried> tool(int i, Stage stage) {
    auto rig = std::make_shared<Rig>();
    rig->reach(stage);
    std::optional<Carried> c = on(rig);
    if (!c) return c;
    Rig* r = rig.get();
    GamePlaySceneWakeUp& s = *r->s;
    c->drop = i == WakeUpTool::kGlass;  // the others rub
    c->grip = [r, i] { return r->role(i).touchTarget; };
    c->node = [r, i] { return r->nodeOf(i); };
    c->target = [r, i] { return r->zoneOf(i); };
    c->elsewhere = zonesBut(s, r->zoneOf(i));
    c->inHand = [r, i] { return r->isDragging(i); };
    if (c->drop) c->progress = [r, i] { return r->isOpen(i) ? 0.0 : 1.0; };
    else c->progress = [&s] { return s.bar1->getScaleX(); };
    c->atRest = [r, i] { return near(r->nodeOf(i)->getPosition(), WakeUpTool::table()[i].home); };
    return c;
}

std::optional<Carried> item(int i) {
    auto rig = std::make_shared<Rig>();
    rig->reach(Stage(int(Stage::Item1) + i));
    std::optional<Carried> c = on(rig);
    if (!c) return c;
    GamePlaySceneWakeUp& s = *rig->s;
    c->grip = c->node = [&s, i] { return s.item[i]; };
    c->target = [&s] { return s.basket; };
    c->elsewhere = zonesBut(s, s.basket);
    c->inHand = [&s, i] { return s.carryingItem(i); };
    c->progress = [&s, i] { return s.itemOpen[i] ? 0.0 : 1.0; };
    c->atRest = [&s, i] { return near(s.item[i]->getPosition(), s.itemHome[i]); };
    return c;
}

void cases(std::vector<Case>& out) {
    const std::pair<const char*, Stage> tools[] = {
        {"Brush", Stage::Brush},     {"Glass", Stage::Glass},     {"EarCleaner", Stage::EarCleaner},
        {"CircleRemover", Stage::CircleRemover}, {"Soap", Stage::Soap}, {"Shower", Stage::Shower},
        {"Towel", Stage::Towel},     {"Pencil1", Stage::Pencil1}, {"Pencil2", Stage::Pencil2},
        {"Pencil3", Stage::Pencil3},
    };
    static_assert(std::size(tools) == WakeUpTool::kCount);
    for (int i = 0; i < WakeUpTool::kCount; ++i)
        out.push_back({std::string("WakeUp") + tools[i].first, [i, stage = tools[i].second] { return tool(i, stage); }});
    for (int i = 0; i < GamePlaySceneWakeUp::kItems; ++i)
        out.push_back({"WakeUpBasketItem" + std::to_string(i + 1), [i] { return item(i); }});
}

}  // namespace wakeup

namespace eating {
using namespace eating_fixture;

std::optional<Carried> food(int i) {
    auto rig = std::make_shared<Rig>();
    rig->reach(Stage(kFirstFood + i));
    std::optional<Carried> c = on(rig);
    if (!c) return c;
    GamePlaySceneEating& s = *rig->s;
    c->grip = c->node = [&s, i] { return s.food[i]; };
    c->target = [&s] { return s.dummyFace; };
    for (Node* n : {s.dummyDeer, s.dummyGirl, s.car})
        if (n) c->elsewhere.push_back(n);
    c->inHand = [&s, i] { return s.carriedFood() == i; };
    c->progress = [&s, i] { return s.foodOpen[i] ? 0.0 : 1.0; };
    c->atRest = [&s, i] { return near(s.food[i]->getPosition(), s.foodHome[i]); };
    return c;
}

void cases(std::vector<Case>& out) {
    for (int i = 0; i < GamePlaySceneEating::kFoods; ++i)
        out.push_back({"EatingFood" + std::to_string(i + 1), [i] { return food(i); }});
}

}  // namespace eating

namespace dressup {
using namespace dressup_fixture;

// Thing `item` of category `cat`, from the grid, to the category's place on the fawn.
std::optional<Carried> thing(int cat, int item) {
    auto rig = std::make_shared<Rig>();
    rig->untilOpen();
    std::optional<Carried> c = on(rig);
    if (!c) return c;
    Rig* r = rig.get();
    r->showItem(cat, item);
    GamePlayScenceDressUp& s = *r->s;
    c->grip = [r, cat, item] { return r->picture(cat, item); };
    c->node = [&s] { return s.itemMove; };
    c->target = [&s, cat] { return s.applyItem[cat]; };
    for (int other = 0; other < DressUpGrid::kCategories; ++other)
        if (other != cat) c->elsewhere.push_back(s.applyItem[other]);
    c->inHand = [&s] { return s.carrying(); };
    // Taken: the scene is busy with it until the cheer, and then wears it.
    c->progress = [r, cat, item] {
        return r->s->sceneBusy || r->wornFile(cat) == r->s->category(cat).wornPicture(item + 1) ? 1.0 : 0.0;
    };
    // Let go short, the copy is simply gone and the grid stays shut.
    c->atRest = [&s] { return !s.itemMove->isVisible() && !s.choiceOpen && !s.grid->isVisible(); };
    c->beforeAgain = [r, cat, item] { r->showItem(cat, item); };
    return c;
}

void cases(std::vector<Case>& out) {
    for (int cat = 0; cat < DressUpGrid::kCategories; ++cat) {
        const int item = (cat * 5) % DressUpGrid::kItems;  // from each of the three pages
        out.push_back({"DressUpCategory" + std::to_string(cat), [cat, item] { return thing(cat, item); }});
    }
}

}  // namespace dressup

std::vector<Case> allCases() {
    std::vector<Case> out;
    wakeup::cases(out);
    treatment::cases(out);
    eating::cases(out);
    dressup::cases(out);
    return out;
}

class DragAndDrop : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        carried = GetParam().start();
        ASSERT_TRUE(carried) << "the stage was not reached";
        ASSERT_TRUE(carried->grip() && carried->node() && carried->target()) << "the scene lacks its nodes";
    }
    testing_support::TestEngine& te() { return *carried->te; }
    // Takes it and holds still until its pick-up animation (a piece growing to its full
    // size, say) has settled, so that its box under the finger is the one it keeps.
    void pickUp() {
        ASSERT_TRUE(te().down(activity_fixture::ActivityRig::centreOf(carried->grip())));
        ASSERT_TRUE(carried->inHand()) << "not taken by its grip";
        for (int still = 0, frames = 0; still < 10; ++frames) {
            ASSERT_LT(frames, 150) << "its box never settles";
            const Rect before = designBox(carried->node());
            te().frames(1);
            const Rect after = designBox(carried->node());
            still = before.origin == after.origin && before.size == after.size ? still + 1 : 0;
        }
    }
    // A way in from short of the target: where the finger starts and its step. The gap is
    // wider than any near miss, and differs between the axes, so that a box touching in one
    // axis only is not taken either.
    struct Approach {
        Vec2 start, step;
    };
    std::optional<Approach> approach() {
        const Hold hold(carried->node());
        const Rect t = designBox(carried->target());
        const Vec2 steps[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (Vec2 d : steps) {
            const Vec2 gap{d.x * ((t.size.width + hold.size.width) / 2 + kGapX),
                           d.y * ((t.size.height + hold.size.height) / 2 + kGapY)};
            const Vec2 start = hold.fingerFor(t.center() - gap);
            if (onScreen(start) && !hold.boxAt(start).intersectsRect(t)) return Approach{start, d};
        }
        return std::nullopt;
    }
    // Half a unit over: the first touching move overlaps by half a unit, clear of rounding.
    static constexpr float kGapX = 50.5f, kGapY = 70.5f;

    std::optional<Carried> carried;
};

TEST_P(DragAndDrop, CreptTowardsItsTargetItIsTakenOnTheFirstMoveWhoseBoxTouches) {
    ASSERT_NO_FATAL_FAILURE(pickUp());
    const std::optional<Approach> way = approach();
    ASSERT_TRUE(way) << "no way in from the screen";
    const Hold hold(carried->node());
    const Rect t = designBox(carried->target());
    const double before = carried->progress();
    Vec2 p = way->start;
    int moves = 0;
    for (bool touches = false; !touches; p = p + way->step, ++moves) {
        ASSERT_LT(moves, 400) << "never reached the target";
        touches = hold.boxAt(p).intersectsRect(t);
        te().move(p);
        ASSERT_EQ(carried->progress() > before, touches) << "at (" << p.x << ", " << p.y << ") after " << moves << " moves";
        if (!touches) {
            ASSERT_TRUE(carried->inHand()) << "at (" << p.x << ", " << p.y << ")";
        }
    }
    EXPECT_GT(moves, kGapX) << "it came from short of the target";
    EXPECT_EQ(carried->inHand(), !carried->drop) << "a drop leaves the hand; a rub or paint stays in it";
}

TEST_P(DragAndDrop, HeldOverAnotherTargetNothingHappens) {
    ASSERT_NO_FATAL_FAILURE(pickUp());
    const Hold hold(carried->node());
    const Rect own = designBox(carried->target());
    const double before = carried->progress();
    int tried = 0;
    for (Node* wrong : carried->elsewhere) {
        const Rect w = designBox(wrong);
        std::optional<Vec2> over;
        // A finger where the thing touches that target and is clear of its own.
        for (float x = w.minX() - hold.size.width; x <= w.maxX() + hold.size.width && !over; x += 2.f)
            for (float y = w.minY() - hold.size.height; y <= w.maxY() + hold.size.height && !over; y += 2.f) {
                const Vec2 f = hold.fingerFor({x, y});
                const Rect box = hold.boxAt(f);
                if (onScreen(f) && box.intersectsRect(w) && !box.intersectsRect(own)) over = f;
            }
        if (!over) continue;
        ++tried;
        te().move(*over);
        EXPECT_TRUE(carried->inHand()) << "over " << wrong->getName();
        EXPECT_EQ(carried->progress(), before) << "over " << wrong->getName();
    }
    EXPECT_GT(tried, 0) << "no other target lies apart from its own";
}

TEST_P(DragAndDrop, LetGoShortOrCancelledItGoesBackAndIsOfferedAgain) {
    ASSERT_NO_FATAL_FAILURE(pickUp());
    const std::optional<Approach> way = approach();
    ASSERT_TRUE(way);
    const double before = carried->progress();
    for (const char* how : {"lifted", "cancelled"}) {
        SCOPED_TRACE(how);
        if (!carried->inHand()) {
            ASSERT_NO_FATAL_FAILURE(pickUp());
        }
        te().move(way->start);
        ASSERT_TRUE(carried->inHand());
        ASSERT_FALSE(carried->atRest()) << "it did not leave its place";
        if (std::string(how) == "lifted") te().up(way->start);
        else te().cancel(way->start);
        EXPECT_FALSE(carried->inHand());
        te().advance(1.0);
        EXPECT_TRUE(carried->atRest()) << "not back";
        EXPECT_EQ(carried->progress(), before);
        if (carried->beforeAgain) carried->beforeAgain();
    }
    ASSERT_NO_FATAL_FAILURE(pickUp());  // and offered again
}

INSTANTIATE_TEST_SUITE_P(EveryCarriedThing, DragAndDrop, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
