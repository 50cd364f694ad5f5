/*
 * Supplies the factories that turn a scene file's JSON object into a plain node, a layer or a
 * sprite, and enters them in the node type registry. A wrong field is reported and skipped, so a
 * sprite is still returned, without its picture or flip.
 */
#include "engine/scenefile/CoreNodeTypes.h"

#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenefile/NodeTypeRegistry.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/textures/TextureCache.h"

namespace engine {

using nlohmann::json;

namespace {

std::unique_ptr<Node> makeSprite(const json& object) {
    auto sprite = std::make_unique<Sprite>();
    if (auto file = object.find("file"); file != object.end()) {
        // An empty name is accepted silently and leaves the sprite without a picture; only a value
        // of another type is reported.
        if (!file->is_string()) {
            SceneReader::reportFault(object, "\"file\" must be a picture file name; ignored");
        } else if (!file->get<std::string>().empty()) {
            const std::string name = file->get<std::string>();
            // Found and opened at once; setTexture then takes it from the cache.
            if (Engine::get().textures().addImageIfFound(name))
                sprite->setTexture(name);
            else
                SceneReader::reportFault(object, "picture \"" + name + "\" not found");
        }
    }
    for (const char* key : {"flipX", "flipY"}) {
        auto it = object.find(key);
        if (it == object.end()) continue;
        if (!it->is_boolean()) {
            SceneReader::reportFault(object, std::string("\"") + key + "\" must be true or false; ignored");
            continue;
        }
        // Index 4 is the last letter of "flipX" or "flipY", which picks the setter.
        if (key[4] == 'X') sprite->setFlippedX(it->get<bool>());
        else sprite->setFlippedY(it->get<bool>());
    }
    return sprite;
}

void registerIfAbsent(const char* type, NodeTypeFactory factory) {
    // The lookup is needed because registerNodeType() overwrites an existing entry.
    if (!findNodeType(type)) registerNodeType(type, std::move(factory));
}

}  // namespace

void registerCoreNodeTypes() {
    registerIfAbsent("Node", [](const json&) { return Node::create(); });
    registerIfAbsent("Layer", [](const json&) -> std::unique_ptr<Node> { return Layer::create(); });
    registerIfAbsent("Sprite", makeSprite);
}

}  // namespace engine
