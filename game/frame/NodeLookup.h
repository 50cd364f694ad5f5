#pragma once
// Null-safe lookups and hit tests for scenes whose files may lack some of their nodes (a
// damaged file logs and plays on; a missing node is then never found and never hit).

#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

namespace game {

// The direct child called `name`; nullptr without a parent or such a child.
inline engine::Node* childOf(engine::Node* parent, const std::string& name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

// Whether `point` (in the node's parent's space) lies in the node's bounding box.
inline bool hits(const engine::Node* node, engine::Vec2 point) {
    return node && node->getBoundingBox().containsPoint(point);
}

}  // namespace game
