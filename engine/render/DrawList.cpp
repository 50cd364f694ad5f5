/*
 * Flattens a node tree into drawing order: one depth-first walk works out world transforms and
 * inherited layers, and the sort by layer is skipped when all layers are 0.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace engine {

void DrawList::build(Node& root) {
    items_.clear();
    visit(root, AffineTransform::identity(), 0.f);
    const bool layered =
        std::any_of(items_.begin(), items_.end(), [](const DrawItem& i) { return i.layer != 0.f; });
    if (layered)
        std::stable_sort(items_.begin(), items_.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.layer < b.layer; });
}

void DrawList::visit(Node& node, const AffineTransform& parentToWorld, float parentLayer) {
    if (!node.isVisible()) return;
    const float layer = node.getGlobalZOrder() != 0.f ? node.getGlobalZOrder() : parentLayer;
    // Built top-down: the same as nodeToWorldTransform() without walking up for every node.
    const AffineTransform world = parentToWorld * node.nodeToParentTransform();
    const std::vector<Node*>& children = node.getChildren();
    std::size_t i = 0;
    // The second loop goes on from where i stops, so this relies on getChildren() being ordered by
    // local z: a negative child behind a non-negative one would be drawn after its parent.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i], world, layer);
    items_.push_back({&node, world, layer});
    for (; i < children.size(); ++i) visit(*children[i], world, layer);
}

}  // namespace engine
