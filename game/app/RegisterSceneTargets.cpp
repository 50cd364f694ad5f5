#include "game/app/RegisterSceneTargets.h"

#include "engine/nodes/Scene.h"
#include "game/menus/MainMenu.h"
#include "game/reward/SceneTargets.h"

namespace game {

void registerSceneTargets() {
    SceneTargets& targets = SceneTargets::instance();
    targets.setMainMenu([] { return MainMenu::createScene(); });
    // The selection screen and the activities are added here as they land.
}

}  // namespace game
