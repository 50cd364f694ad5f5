/*
 * Finds a node by its path and works out where it lies on the design area, so that a script can
 * touch it or be told why not. The reasons are tried in order: hidden, without size, off the
 * screen.
 */
#include "host/NodePath.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"

namespace host {

engine::Node* findNodeByPath(engine::Node* root, std::string_view path) {
    if (!root || path.empty()) return nullptr;
    auto slash = path.find('/');
    // Without a slash this is the whole path. For "a/b/c", "a" is searched among the descendants
    // and "b/c" is left to getChildByPath().
    std::string_view first = path.substr(0, slash);
    engine::Node* node = root->findDescendant(first);
    if (!node || slash == std::string_view::npos) return node;
    return node->getChildByPath(path.substr(slash + 1));
}

engine::Vec2 designCentreOf(const engine::Node& node) {
    engine::Vec2 c = node.getBoundingBox().center();
    const engine::Node* parent = node.getParent();
    // A node without a parent has its box in design space already.
    return parent ? parent->convertToWorldSpace(c) : c;
}

}  // namespace host

namespace host {

std::string whyUntouchable(const engine::Node& node) {
    if (const engine::Node* hidden = node.hiddenAncestor()) {
        if (hidden == &node) return "it is hidden";
        return "it is hidden through \"" + hidden->getName() + "\"";
    }
    // The box in design space: both corners through the parent's transform.
    const engine::Rect box = node.getBoundingBox();
    const engine::Node* parent = node.getParent();
    const engine::Vec2 a = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
    const engine::Vec2 b = parent ? parent->convertToWorldSpace(box.origin + engine::Vec2{box.size.width, box.size.height})
                                  : box.origin + engine::Vec2{box.size.width, box.size.height};
    // Compared after the transform, so a parent scaled to zero counts as well.
    if (a.x == b.x || a.y == b.y) return "it has zero width or height";
    const engine::Vec2 c = designCentreOf(node);
    const engine::Size area = engine::Director::kDesignSize;
    // The edges belong to the screen: a centre at x = 960 passes, 961 does not.
    if (c.x < 0.f || c.y < 0.f || c.x > area.width || c.y > area.height) {
        char where[96];
        std::snprintf(where, sizeof where, "its centre (%.0f, %.0f) is off the screen", c.x, c.y);
        return where;
    }
    return {};
}

}  // namespace host
