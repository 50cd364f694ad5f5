#pragma once
// The two factories every scene and overlay class offers: construct then set up (nullptr
// when the set-up fails), and the same layer wrapped in a new scene.

#include <memory>

#include "engine/nodes/Scene.h"

namespace game {

template <class LayerType>
std::unique_ptr<LayerType> createLayer() {
    auto layer = std::make_unique<LayerType>();
    if (!layer->init()) return nullptr;
    return layer;
}

template <class LayerType>
std::unique_ptr<engine::Scene> createSceneWith() {
    auto scene = engine::Scene::create();
    if (auto layer = LayerType::create()) scene->addChild(std::move(layer));
    return scene;
}

}  // namespace game
