#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace engine {

void DrawList::build(Node& root) {
    items_.clear();
    visit(root, AffineTransform::identity());
    const bool layered = std::any_of(items_.begin(), items_.end(),
                                     [](const DrawItem& i) { return i.node->getGlobalZOrder() != 0.f; });
    if (layered)
        std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
        });
}

void DrawList::visit(Node& node, const AffineTransform& parentToWorld) {
    if (!node.isVisible()) return;
    // Built top-down: the same as nodeToWorldTransform() without walking up for every node.
    const AffineTransform world = parentToWorld * node.nodeToParentTransform();
    const std::vector<Node*>& children = node.getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i], world);
    items_.push_back({&node, world});
    for (; i < children.size(); ++i) visit(*children[i], world);
}

}  // namespace engine
