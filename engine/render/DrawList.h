#pragma once
// The order in which a tree is drawn: visible nodes only (an invisible node hides its
// subtree); children with local z < 0 before their parent, then the parent, then the other
// children; the whole list then stably sorted by global z, so equal global z keeps tree order.
// A node whose global z is 0 takes its parent's: lifting a panel lifts everything in it.

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

struct DrawItem {
    Node* node;
    AffineTransform transform;  // node space to design space
    float layer = 0.f;          // the global z it is drawn at (its own, or inherited)
};

class DrawList {
public:
    // Rebuilds the list for the tree under `root` (kept between frames to reuse its memory).
    void build(Node& root);
    const std::vector<DrawItem>& items() const { return items_; }

private:
    void visit(Node& node, const AffineTransform& parentToWorld, float parentLayer);

    std::vector<DrawItem> items_;
};

}  // namespace engine
