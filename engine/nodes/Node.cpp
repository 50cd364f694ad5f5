/*
 * Implements the scene tree: ownership of children, inherited properties, coordinate spaces, and
 * the enter and exit notices. children_ owns the nodes in the order they were added, while
 * sortedChildren_ is a cache in z order that is rebuilt on demand. Adding to or detaching from a
 * running parent sends the notices at once, and changes to the tree or its order are reported to
 * the engine when there is one. Actions and scheduling are passed on to the engine's services.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

namespace {
void treeChanged() {
    if (Engine* e = Engine::current()) e->noteTreeChange();
}
}  // namespace

std::uint64_t Node::treeGeneration() {
    Engine* e = Engine::current();
    return e ? e->treeGeneration() : 0;
}

Node::Node() = default;

Node::~Node() {
    // Drops the actions, scheduled calls and listeners registered for this node, which would
    // otherwise outlive it. Without an engine there is nothing to drop.
    if (Engine* e = Engine::current()) {
        e->actions().removeAllActionsFromTarget(this);
        e->scheduler().unscheduleAll(this);
        e->events().removeListenersForNode(this);
        e->noteTreeChange();
    }
}

// --- tree ---------------------------------------------------------------------------------

void Node::addChildImpl(std::unique_ptr<Node> child, int localZOrder, const int* tag) {
    if (!child) return;
    // A child must be detached from its old parent first; the assert checks this in debug builds
    // only.
    assert(child->parent_ == nullptr && child.get() != this);
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZ_ = localZOrder;
    if (tag) raw->tag_ = *tag;
    // Grows with each arrival and decides the order among children of equal z.
    raw->orderOfArrival_ = ++childArrivals_;
    children_.push_back(std::move(child));
    childrenSorted_ = false;
    treeChanged();
    // The child is fully linked by now, so its onEnter() can use its parent. If the parent's own
    // transition is still under way, the second notice reaches the child later, through the
    // parent's onEnterTransitionDidFinish().
    if (running_) {
        raw->onEnter();
        if (transitionFinished_) raw->onEnterTransitionDidFinish();
    }
}

std::unique_ptr<Node> Node::detach(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // The exit notices go out while the child still has its parent. A child that is not running
    // gets none.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    childrenSorted_ = false;
    treeChanged();
    return owned;
}

std::unique_ptr<Node> Node::releaseChild(Node* child) { return detach(child); }

void Node::removeChild(Node* child) {
    std::unique_ptr<Node> owned = detach(child);
    if (!owned) return;
    // Ownership passes to the director, so the node is not destroyed here. Without an engine it is
    // destroyed on return.
    if (Engine* e = Engine::current()) e->director().retire(std::move(owned));
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

// Takes children from the back of the storage order, so no others have to shift, and each gets the
// full treatment of removeChild().
void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

void Node::sortChildren() const {
    sortedChildren_.clear();
    sortedChildren_.reserve(children_.size());
    for (const auto& c : children_) sortedChildren_.push_back(c.get());
    // Lower z first, then earlier arrival: (z 1, arrival 1), (z 0, arrival 2), (z 0, arrival 3)
    // come out as arrivals 2, 3, 1.
    std::stable_sort(sortedChildren_.begin(), sortedChildren_.end(), [](Node* a, Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

// Returns the cache itself, which a later call may rebuild after a change. Copy it before running
// code that can add, remove or re-order children.
const std::vector<Node*>& Node::getChildren() const {
    if (!childrenSorted_ || sortedChildren_.size() != children_.size()) sortChildren();
    return sortedChildren_;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again leaves the node's place among its equals alone.
    if (localZ_ == z) return;
    localZ_ = z;
    if (parent_) {
        // Re-ordering counts as arriving anew among equals, as in the editor.
        orderOfArrival_ = ++parent_->childArrivals_;
        parent_->childrenSorted_ = false;
        treeChanged();
    }
}

void Node::setGlobalZOrder(float z) {
    if (globalZ_ == z) return;
    globalZ_ = z;
    treeChanged();  // the draw order, and so the touch order, changed
}

// Looks at direct children only and in the order they were added, so of two with the same name the
// earlier one wins, whatever their z.
Node* Node::getChildByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

// Walks one child name per "/" part. An empty path gives this node, "a/" gives the same as "a",
// and a missing step ends the walk with nullptr.
Node* Node::getChildByPath(std::string_view path) const {
    const Node* cur = this;
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        cur = cur->getChildByName(head);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur);
}

// Depth first, starting with this node: a match deep under the first child is found before a
// direct second child of that name.
Node* Node::findDescendant(std::string_view name) {
    if (name_ == name) return this;
    for (const auto& c : children_)
        if (Node* hit = c->findDescendant(name)) return hit;
    return nullptr;
}

// A node is not its own ancestor, and a null argument gives false.
bool Node::isAncestorOf(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// --- properties ---------------------------------------------------------------------------

const Node* Node::hiddenAncestor() const {
    // Starts at the node itself, so the result is the nearest hidden node, possibly this one.
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return n;
    return nullptr;
}

bool Node::isShownInTree() const { return hiddenAncestor() == nullptr; }

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    // The walk ends at the first parent that does not cascade, so anything above it has no effect.
    // Each step rounds down: 128 under a parent of 128 gives 128 * 128 / 255 = 64.
    for (const Node* n = this; n->parent_ && n->parent_->cascadeOpacity_; n = n->parent_)
        value = value * n->parent_->opacity_ / 255u;
    return static_cast<std::uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    // Same walk as for opacity, channel by channel, but ruled by the parents' cascadeColor_.
    for (const Node* n = this; n->parent_ && n->parent_->cascadeColor_; n = n->parent_) {
        r = r * n->parent_->color_.r / 255u;
        g = g * n->parent_->color_.g / 255u;
        b = b * n->parent_->color_.b / 255u;
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

// In the parent's coordinates and from this node's own content size; children do not widen it.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0.f, 0.f, contentSize_.width, contentSize_.height});
}

// --- spaces -------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // Translate to position, rotate (clockwise), scale, then move the anchor to the origin.
    // Most nodes are not turned: no sine or cosine to work out (the same values, -0 included).
    const double rad = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const float cs = rotation_ == 0.f ? 1.f : static_cast<float>(std::cos(rad));
    const float sn = rotation_ == 0.f ? static_cast<float>(rad) : static_cast<float>(std::sin(rad));
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Chosen so that the anchor lands on the position. For size 100x50, anchor (0.5, 0.5), scale 2
    // and position (200, 100) without rotation, tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 =
    // 50.
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent multiplies from the left, so the innermost transform applies first. Nothing is
    // cached: the cost grows with depth on every call.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// Measured from the anchor point instead of the node's corner, so the anchor itself maps to (0,
// 0).
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
    return Engine::get().actions().addAction(std::move(action), this);
}

void Node::stopAllActions() {
    if (Engine* e = Engine::current()) e->actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (Engine* e = Engine::current()) e->actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (Engine* e = Engine::current()) e->actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    Engine* e = Engine::current();
    return e ? e->actions().getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    Engine* e = Engine::current();
    return e ? e->actions().getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::scheduleOnce(std::function<void()> fn, float delaySeconds) {
    // The delay is an ordinary action on this node, so stopAllActions() or the node's destruction
    // also cancels the call.
    runAction(Sequence::create(DelayTime::create(delaySeconds), CallFunc::create(std::move(fn))));
}

void Node::scheduleUpdate() {
    updateScheduled_ = true;
    Engine::get().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
    if (Engine* e = Engine::current()) e->scheduler().unscheduleUpdate(this);
}

// --- life cycle ---------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited: a child added meanwhile is entered by addChildImpl(),
    // and as it is not in the copy it is entered only once.
    running_ = true;
    // Copy: a child's onEnter may add siblings.
    std::vector<Node*> kids = getChildren();
    // Skips children that an earlier sibling's onEnter() has taken out of this node.
    for (Node* c : kids)
        if (c->parent_ == this) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Set first, so children added during the loop get this notice from addChildImpl().
    transitionFinished_ = true;
    std::vector<Node*> kids = getChildren();
    for (Node* c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> kids = getChildren();
    for (Node* c : kids)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    std::vector<Node*> kids = getChildren();
    for (Node* c : kids)
        if (c->parent_ == this) c->onExit();
    // Cleared last, so children leave while their parent still counts as running. Clearing both
    // flags makes a node that is added again go through both enter notices anew.
    running_ = false;
    transitionFinished_ = false;
}

}  // namespace engine
