/*
 * Routes one touch at a time through a table of tap and carry rows. A begin walks the rows in
 * order and may leave one carry row in hand; moves then drag its node and test the drop rule,
 * until a drop, a let-go, a put-back or a finish ends it. Meanwhile carried_ holds the row's index
 * and liftedFrom_ the node's former z. Rows are only appended, so an index stays valid.
 */
#include "game/toolkit/Playfield.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "game/frame/NodeLookup.h"
#include "game/toolkit/Steps.h"

namespace game {

using namespace engine;

namespace {

// A carried thing is drawn above everything of its scene (not above the frame's overlays).
constexpr float kCarriedZ = 1.f;

Vec2 inParentOf(const Node* node, Vec2 designPoint) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(designPoint) : designPoint;
}

// The target's box in the carried node's parent's space, through design space.
Rect boxInSpaceOf(const Node* target, const Node* node) {
    Rect box = target->getBoundingBox();
    const Node* from = target->getParent();
    const Node* to = node->getParent();
    if (from == to || !from || !to) return box;
    // Two opposite corners go through design space. A flipped parent can swap them, hence min and
    // abs: a.x = 300 and b.x = 200 give x 200 and width 100.
    const Vec2 a = to->convertToNodeSpace(from->convertToWorldSpace(box.origin));
    const Vec2 b = to->convertToNodeSpace(
        from->convertToWorldSpace(box.origin + Vec2{box.size.width, box.size.height}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool reaches(const Tap& t, Vec2 designPoint) {
    Node* node = t.node();
    switch (t.sight) {
        case Sight::Shown: return hitsScreenPoint(node, designPoint);
        case Sight::OwnFlag:
            return node && node->isVisible() && node->getParent() &&
                   boxHolds(node, node->getParent()->convertToNodeSpace(designPoint));
    }
    return false;
}

}  // namespace

int Playfield::add(Tap tap) {
    rows_.push_back({std::move(tap), std::nullopt});
    return static_cast<int>(rows_.size()) - 1;
}

int Playfield::add(Carry carry) {
    rows_.push_back({std::nullopt, std::move(carry)});
    return static_cast<int>(rows_.size()) - 1;
}

Node* Playfield::nodeOf(const Carry& c) const { return c.node ? c.node() : c.grip(); }

Node* Playfield::carriedNode() const { return carrying() ? nodeOf(*rows_[carried_].carry) : nullptr; }

bool Playfield::takes(DropRule rule, const Node* node, const Node* target, Vec2 designPoint) {
    if (!node || !target) return false;
    switch (rule) {
        case DropRule::BoxesTouch: return node->getBoundingBox().intersectsRect(boxInSpaceOf(target, node));
        case DropRule::FingerInside:
            return target->getBoundingBox().containsPoint(inParentOf(target, designPoint));
    }
    return false;
}

std::optional<bool> Playfield::began(Vec2 designPoint) {
    if (carrying()) return std::nullopt;  // one touch at a time; a stray began changes nothing
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        Row& row = rows_[i];
        Then then = Then::GoOn;
        if (row.tap) {
            const Tap& t = *row.tap;
            // A closed or missed row is passed over, so a row further down can still answer the
            // touch.
            if (!t.open() || !reaches(t, designPoint)) continue;
            t.onTap();
            then = t.then;
        } else {
            const Carry& c = *row.carry;
            if (!c.open() || !hitsScreenPoint(c.grip(), designPoint)) continue;
            Node* node = nodeOf(c);
            if (!node) continue;
            if (c.toFinger) node->setPosition(inParentOf(node, designPoint));
            carried_ = i;
            // Saved even when the row does not lift, because endCarry writes it back in either
            // case.
            liftedFrom_ = node->getGlobalZOrder();
            if (c.lift) node->setGlobalZOrder(kCarriedZ);
            if (c.onPickUp) c.onPickUp();
            then = c.then;
        }
        if (then == Then::Stop) return true;
        if (then == Then::StopUnclaimed) return false;
    }
    return std::nullopt;
}

void Playfield::moved(Vec2 designPoint) {
    if (!carrying()) return;
    const Carry& c = *rows_[carried_].carry;
    Node* node = nodeOf(c);
    if (!node) return;
    node->setPosition(inParentOf(node, designPoint));
    if (c.onCarried) c.onCarried();
    // Tested after the node has moved and onCarried has run, so BoxesTouch sees the box at its new
    // place.
    const bool over = takes(c.rule, node, c.target ? c.target() : nullptr, designPoint);
    if (c.work == Work::Drop) {
        if (!over) return;
        // The carry is over before onDrop runs: the callback finds carrying() false and the node
        // back at its own z.
        endCarry();
        if (c.onDrop) c.onDrop();
        return;
    }
    // Rub and paint go on after a hit; they last until finish() or the end of the touch.
    if (c.onWork) c.onWork(over);
}

void Playfield::endCarry() {
    // The z goes back first, since carriedNode() finds the node through carried_.
    if (Node* node = carriedNode()) node->setGlobalZOrder(liftedFrom_);
    carried_ = -1;
}

void Playfield::finish() { endCarry(); }

void Playfield::ended() {
    if (!carrying()) return;
    const Carry& c = *rows_[carried_].carry;
    Node* node = nodeOf(c);
    endCarry();
    if (c.onLetGo) c.onLetGo();
    const SnapBack& back = c.back;
    // With no time for the way home the node stays put, and neither atHome nor offerAgain runs.
    if (back.seconds <= 0 || !node) return;
    node->runAction(MoveTo::create(back.seconds, back.home()));
    Steps later;
    if (back.atHome) later.push_back({back.seconds, back.atHome});
    // Both times count from the let-go: seconds 0.3 and settle 0.5 run offerAgain 0.2 s after
    // atHome. A settle of 0 runs it at once, before the node is home.
    if (back.offerAgain) later.push_back({back.settle, back.offerAgain});
    steps_.run(std::move(later));
}

void Playfield::putBack() {
    if (!carrying()) return;
    const Carry& c = *rows_[carried_].carry;
    if (!c.onPutBack) {
        ended();
        return;
    }
    // With its own onPutBack a row gets neither onLetGo nor the way home.
    endCarry();
    c.onPutBack();
}

Offers Playfield::offers() const {
    auto kindOf = [](Work w) {
        switch (w) {
            case Work::Drop: return Offer::Kind::Carry;
            case Work::Rub: return Offer::Kind::Rub;
            case Work::Paint: return Offer::Kind::Paint;
        }
        return Offer::Kind::Carry;
    };
    Offers out;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const Row& row = rows_[i];
        if (carrying() && i != carried_) continue;
        if (row.tap) {
            const Tap& t = *row.tap;
            Node* node = t.node();
            // Only what a finger could touch now: an open thing off the screen or hidden (an
            // arrow of a hidden grid) is not offered.
            if (t.open() && touchable(node)) out.push_back({Offer::Kind::Tap, node, {}});
            continue;
        }
        const Carry& c = *row.carry;
        // The row in hand skips the open and touchable checks, so it stays on offer even if its
        // open() turned false on pick-up.
        if (!(carrying() || c.open())) continue;
        Node* grip = carrying() ? nodeOf(c) : c.grip();
        if (!grip || (!carrying() && !touchable(grip))) continue;
        Offer o{kindOf(c.work), grip, {}};
        if (Node* t = c.target ? c.target() : nullptr) o.targets.push_back(t);
        out.push_back(std::move(o));
    }
    return out;
}

}  // namespace game
