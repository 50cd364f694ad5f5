#include "engine/scenefile/NodeTypeRegistry.h"

#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// One table per engine, so a type a test registers is gone with its engine.
struct NodeTypes {
    std::unordered_map<std::string, NodeTypeFactory> byName;
};
}  // namespace

void registerNodeType(const std::string& type, NodeTypeFactory factory) {
    Engine::get().singleton<NodeTypes>().byName[type] = std::move(factory);
}

const NodeTypeFactory* findNodeType(const std::string& type) {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    auto& types = engine->singleton<NodeTypes>().byName;
    auto it = types.find(type);
    return it == types.end() ? nullptr : &it->second;
}

}  // namespace engine
