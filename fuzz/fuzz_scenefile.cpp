// Scene files and their timelines: load, attach, play a little.

#include <cstddef>
#include <cstdint>

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "fuzz/FuzzEngine.h"

// Writes the input to a file, loads it as a scene under a holder node that outlives the call,
// plays its timeline for three turns of the main loop and removes the tree again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = fuzz::fuzzEngine();
    static engine::Node* holder = [&] {
        auto scene = engine::Scene::create();
        engine::Node* h = scene->addChild(engine::Node::create());
        e.director().runWithScene(std::move(scene));
        return h;
    }();
    fuzz::writeInput("fuzz.csb", data, size);
    // Each input uses the same file name, so a document cached from the run before must not answer
    // this load.
    e.singleton<engine::SceneDocumentCache>().clear();
    e.trace().clearEvents();
    engine::Node* root = holder->addChild(engine::SceneReader::load("fuzz.csb"));
    auto* timeline = static_cast<engine::Timeline*>(root->runAction(engine::SceneReader::loadTimeline("fuzz.csb")));
    const auto& animations = timeline->data().animations;
    timeline->gotoFrameAndPause(size % 97);
    // The test for empty keeps the remainder from dividing by zero. Size 100 with three animations
    // picks index 1.
    if (!animations.empty()) timeline->play(animations[size % animations.size()].name, size % 2 == 0);
    for (int i = 0; i < 3; ++i) e.director().mainLoop();
    root->removeFromParent();
    e.director().mainLoop();
    return 0;
}
