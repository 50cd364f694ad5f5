#pragma once

namespace game {

// Tells SceneTargets where the game's scene changes lead. Called at launch, before the first
// scene; every scene that can be reached registers its factory here.
void registerSceneTargets();

}  // namespace game
