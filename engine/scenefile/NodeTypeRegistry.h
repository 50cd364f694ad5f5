#pragma once
// Node types of scene files by their "type" string. The scene reader registers the core
// types (Node, Sprite, ...); other modules register theirs (particles, UI pieces) at start-up.
// The table belongs to the current engine (the engine registers the core and UI types).

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Node;

// Builds a node of one type from its JSON object (the common properties — name, position,
// scale, ... and children — are applied by the reader afterwards).
using NodeTypeFactory = std::function<std::unique_ptr<Node>(const nlohmann::json& object)>;

void registerNodeType(const std::string& type, NodeTypeFactory factory);
// nullptr when no module registered the type.
const NodeTypeFactory* findNodeType(const std::string& type);

}  // namespace engine
