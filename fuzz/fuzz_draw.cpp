// Drawing: a scene file, a particle file or a picture (told apart by their first bytes)
// loaded and drawn offscreen by the software renderer for a few frames, in a pose the input
// picks: as it is, turned, mirrored, squashed and turned (skewed), stretched far past the
// screen. Scene files find the game's own pictures and particle files on the search path.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/PropertyList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/textures/ImageProbe.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "fuzz/FuzzEngine.h"

namespace {

struct Pose {
    float scaleX, scaleY, rotation;
};

constexpr Pose kPoses[] = {
    {1.f, 1.f, 0.f},   {0.5f, 0.5f, 30.f}, {-1.f, 1.f, 0.f},    {-8.f, 8.f, 124.f},
    {3.f, 0.2f, 45.f}, {300.f, 300.f, 20.f}, {1000.f, 1000.f, 0.f}, {0.01f, 0.01f, 90.f},
};

std::unique_ptr<engine::Node> load(std::span<const std::uint8_t> bytes, engine::Engine& e) {
    if (engine::probeImage(bytes)) {
        auto file = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
        auto texture = engine::Texture::open(file, "fuzz.png", "fuzz.png");
        return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    }
    std::size_t first = 0;
    while (first < bytes.size() && (bytes[first] == ' ' || bytes[first] == '\n' || bytes[first] == '\t')) ++first;
    if (first < bytes.size() && bytes[first] == '{') {
        fuzz::writeInput("fuzz.csb", bytes.data(), bytes.size());
        e.singleton<engine::SceneDocumentCache>().clear();
        auto root = engine::SceneReader::load("fuzz.csb");
        auto* timeline = static_cast<engine::Timeline*>(root->runAction(engine::SceneReader::loadTimeline("fuzz.csb")));
        const auto& animations = timeline->data().animations;
        if (!animations.empty()) timeline->play(animations[bytes.size() % animations.size()].name, true);
        return root;
    }
    auto plist = engine::PropertyList::parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (!plist) return nullptr;
    auto emitter = engine::ParticleSystem::createWithConfig(engine::ParticleConfig::fromPropertyList(*plist));
    emitter->setRandomSeed(bytes.size());
    return emitter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = fuzz::fuzzEngine();
    static engine::SdlRenderer* renderer = [&] {
        e.files().addSearchPath(FAWNCARE_FUZZ_ASSETS);
        auto r = engine::SdlRenderer::createOffscreen(e.director());
        if (!r) __builtin_trap();
        e.director().setRenderer(r.get());
        return r.release();  // lives as long as the process, as the engine does
    }();
    (void)renderer;

    const std::span<const std::uint8_t> bytes(data, size);
    auto thing = load(bytes, e);
    auto scene = engine::Scene::create();
    if (thing) {
        const Pose& pose = kPoses[(size + (size ? data[size / 2] : 0)) % std::size(kPoses)];
        engine::Node* stage = scene->addChild(engine::Node::create());
        stage->setPosition({480, 320});
        stage->setScale(pose.scaleX, pose.scaleY);
        engine::Node* turn = stage->addChild(engine::Node::create());
        turn->setRotation(pose.rotation);
        thing->setAnchorPoint({0.5f, 0.5f});
        turn->addChild(std::move(thing));
    }
    e.director().runWithScene(std::move(scene));
    // A few frames drawn over a third of a second: emitters fill, timelines move.
    for (int i = 1; i <= 10; ++i) {
        e.director().mainLoop();
        if (i == 1 || i == 5 || i == 10) e.director().drawNow();
    }
    e.textures().removeAllTextures();
    e.trace().clearEvents();
    return 0;
}
