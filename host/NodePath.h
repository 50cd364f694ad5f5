#pragma once
// Node paths of scripts and tests: "a/b/c", where the first name is searched depth-first
// (pre-order, children in the order they were added, hidden nodes included) from the root
// and each next name is a direct child of the previous one.

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace host {

engine::Node* findNodeByPath(engine::Node* root, std::string_view path);
// Centre of the node's bounding box, converted from its parent's space to design space.
engine::Vec2 designCentreOf(const engine::Node& node);
// Why a child could not touch the node: its centre off the 960 x 640 design area, hidden
// (itself or through an ancestor), or of zero width or height. Empty when it can. A
// transparent node (a drop area) is shown.
std::string whyUntouchable(const engine::Node& node);

}  // namespace host
