/*
 * Resolves a slash-separated node path to a node, and gives a node's centre as a point that a
 * touch can be sent to.
 */
#include "host/NodePath.h"

#include "engine/nodes/Node.h"

namespace host {

engine::Node* findNodeByPath(engine::Node* root, std::string_view path) {
    if (!root || path.empty()) return nullptr;
    auto slash = path.find('/');
    // Without a slash, npos makes this the whole path.
    std::string_view first = path.substr(0, slash);
    engine::Node* node = root->findDescendant(first);
    if (!node || slash == std::string_view::npos) return node;
    return node->getChildByPath(path.substr(slash + 1));
}

engine::Vec2 designCentreOf(const engine::Node& node) {
    engine::Vec2 c = node.getBoundingBox().center();
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(c) : c;
}

}  // namespace host
