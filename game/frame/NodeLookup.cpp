/*
 * Tells whether a finger could reach a node, testing its centre and not the whole box.
 */
#include "game/frame/NodeLookup.h"

#include "engine/core/Director.h"

namespace game {

bool touchable(const engine::Node* node) {
    if (!node || !node->isShownInTree()) return false;
    const engine::Rect box = node->getBoundingBox();
    if (box.size.width <= 0.f || box.size.height <= 0.f) return false;
    const engine::Node* parent = node->getParent();
    // The box is in the parent's space; without a parent it counts as world space.
    const engine::Vec2 c = parent ? parent->convertToWorldSpace(box.center()) : box.center();
    const engine::Size screen = engine::Director::kDesignSize;
    return c.x >= 0.f && c.y >= 0.f && c.x <= screen.width && c.y <= screen.height;
}

}  // namespace game
