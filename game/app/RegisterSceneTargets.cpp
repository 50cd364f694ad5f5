/*
 * Fills SceneTargets with the factories that scene changes use: the main menu, the selection and
 * the activities. An activity takes two steps: ActivityOrder gives a house number and a layer
 * name, and the name is looked up in a fixed table. Factories are handed over, not scenes, so
 * registering builds no scene.
 */
#include "game/app/RegisterSceneTargets.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "game/activities/dressup/GamePlayScenceDressUp.h"
#include "game/activities/eating/GamePlaySceneEating.h"
#include "game/activities/treatment/GamePlaySceneTreatment.h"
#include "game/activities/wakeup/GamePlaySceneWakeUp.h"
#include "game/menus/GamePlaySceneSelection.h"
#include "game/menus/MainMenu.h"
#include "game/reward/SceneTargets.h"
#include "game/toolkit/ActivityOrder.h"

namespace game {

namespace {

// Every activity scene by its layer's name; "activities.json" gives their order (the houses).
const std::map<std::string, SceneTargets::Factory>& activityScenes() {
    static const std::map<std::string, SceneTargets::Factory> scenes{
        {"GamePlaySceneWakeUp", [] { return GamePlaySceneWakeUp::createScene(); }},
        {"GamePlaySceneTreatment", [] { return GamePlaySceneTreatment::createScene(); }},
        {"GamePlaySceneEating", [] { return GamePlaySceneEating::createScene(); }},
        {"GamePlayScenceDressUp", [] { return GamePlayScenceDressUp::createScene(); }},
    };
    return scenes;
}

}  // namespace

void registerSceneTargets() {
    SceneTargets& targets = SceneTargets::instance();
    targets.setMainMenu([] { return MainMenu::createScene(); });
    targets.setSelection([] { return GamePlaySceneSelection::createScene(); });
    // An entry whose layer has no row in the table is logged and skipped, and the loop goes on
    // with the other houses. The two spellings must match exactly.
    for (const ActivityEntry& a : ActivityOrder::instance().entries()) {
        auto scene = activityScenes().find(a.layer);
        if (scene == activityScenes().end()) {
            engine::log("activities: no scene %s for house %d; its house stays closed", a.layer.c_str(), a.number);
            continue;
        }
        targets.setActivity(a.number, scene->second);
    }
}

}  // namespace game
