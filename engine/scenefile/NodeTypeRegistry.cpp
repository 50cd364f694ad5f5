#include "engine/scenefile/NodeTypeRegistry.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::string, NodeTypeFactory>& registry() {
    static std::unordered_map<std::string, NodeTypeFactory> types;
    return types;
}
}  // namespace

void registerNodeType(const std::string& type, NodeTypeFactory factory) {
    registry()[type] = std::move(factory);
}

const NodeTypeFactory* findNodeType(const std::string& type) {
    auto& r = registry();
    auto it = r.find(type);
    return it == r.end() ? nullptr : &it->second;
}

}  // namespace engine
