#pragma once
// The properties every node object of a scene file may carry (name, position, anchor, ...).
// Only the fields present are applied, so an including object overrides just what it names.

#include <nlohmann/json.hpp>

namespace engine {

class Node;

// Wrong-typed fields are reported through SceneReader::reportFault and left as they were.
void applyNodeProperties(Node& node, const nlohmann::json& object);

}  // namespace engine
