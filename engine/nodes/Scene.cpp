/*
 * Gives scenes and layers the design size as their content size.
 */
#include "engine/nodes/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene::Scene() { setContentSize(Director::kDesignSize); }

Layer::Layer() { setContentSize(Director::kDesignSize); }

}  // namespace engine
