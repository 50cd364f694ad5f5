#pragma once
// Null-safe lookups and the one hit test of the game. A scene whose file lacks some of its
// nodes logs and plays on; a missing node is then never found and never hit.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

namespace game {

// The direct child called `name`; nullptr without a parent or such a child.
inline engine::Node* childOf(engine::Node* parent, const std::string& name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

// Whether the node's box (in its parent's space) has an area and holds `point`. Visibility
// is not looked at: only for the few controls that answer while hidden on purpose.
inline bool boxHolds(const engine::Node* node, engine::Vec2 point) {
    if (!node) return false;
    const engine::Rect box = node->getBoundingBox();
    return box.size.width > 0.f && box.size.height > 0.f && box.containsPoint(point);
}

// Whether a child touching `point` (in the node's parent's space) touches the node: what a
// child cannot see does nothing, so the node must be shown (itself and every ancestor) and
// its box must have an area (a button at scale 0 is a point and holds none).
inline bool hits(const engine::Node* node, engine::Vec2 point) {
    return node && node->isShownInTree() && boxHolds(node, point);
}

// Whether a finger could touch the node at all: shown, with an area, its centre on the
// 960 x 640 screen.
bool touchable(const engine::Node* node);

// The same for a point in design space, converted into the node's parent's space.
inline bool hitsScreenPoint(const engine::Node* node, engine::Vec2 designPoint) {
    if (!node || !node->getParent()) return false;
    return hits(node, node->getParent()->convertToNodeSpace(designPoint));
}

}  // namespace game
