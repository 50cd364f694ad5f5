/*
 * Fills the SceneTargets singleton with factories for the main menu, the selection screen and four
 * activities. Nothing is built during registration: the lambdas call createScene when they are
 * invoked, so this can run before any scene exists.
 */
#include "game/app/RegisterSceneTargets.h"

#include "engine/nodes/Scene.h"
#include "game/activities/dressup/GamePlayScenceDressUp.h"
#include "game/activities/eating/GamePlaySceneEating.h"
#include "game/activities/treatment/GamePlaySceneTreatment.h"
#include "game/activities/wakeup/GamePlaySceneWakeUp.h"
#include "game/menus/GamePlaySceneSelection.h"
#include "game/menus/MainMenu.h"
#include "game/reward/SceneTargets.h"

namespace game {

void registerSceneTargets() {
    SceneTargets& targets = SceneTargets::instance();
    targets.setMainMenu([] { return MainMenu::createScene(); });
    targets.setSelection([] { return GamePlaySceneSelection::createScene(); });
    // The key comes from the activity class itself, so an activity that is renumbered stays
    // registered under its own number without a change here.
    targets.setActivity(GamePlaySceneWakeUp::kActivityNumber, [] { return GamePlaySceneWakeUp::createScene(); });
    targets.setActivity(GamePlaySceneTreatment::kActivityNumber, [] { return GamePlaySceneTreatment::createScene(); });
    targets.setActivity(GamePlaySceneEating::kActivityNumber, [] { return GamePlaySceneEating::createScene(); });
    targets.setActivity(GamePlayScenceDressUp::kActivityNumber, [] { return GamePlayScenceDressUp::createScene(); });
    // The other activities are added here as they land; until then their houses stay closed.
}

}  // namespace game
