/*
 * Finds direct children by name and keeps a set of the names already reported missing.
 */
#include "game/toolkit/NodeFinder.h"

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace game {

engine::Node* NodeFinder::need(engine::Node* parent, const std::string& name) {
    engine::Node* found = parent ? parent->getChildByName(name) : nullptr;
    if (!found && reported_.insert(name).second) engine::log("%s: the scene file has no node %s", who_.c_str(), name.c_str());
    return found;
}

engine::Node* NodeFinder::need(engine::Node* parent, std::initializer_list<const char*> path) {
    engine::Node* node = parent;
    // After a missing level the parent is null, so the levels below it are reported too.
    for (const char* name : path) node = need(node, std::string(name));
    return node;
}

}  // namespace game
