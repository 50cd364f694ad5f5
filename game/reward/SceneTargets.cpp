/*
 * Keeps scene factories in one map, the activities under their numbers and the two menus under
 * reserved slots, and hands out copies on request. Lookups end in take, which logs an empty slot
 * once.
 */
#include "game/reward/SceneTargets.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "game/toolkit/ActivityOrder.h"

namespace game {

SceneTargets& SceneTargets::instance() { return engine::Engine::get().singleton<SceneTargets>(); }

void SceneTargets::setMainMenu(Factory factory) { factories_[kMainMenuSlot] = std::move(factory); }
void SceneTargets::setSelection(Factory factory) { factories_[kSelectionSlot] = std::move(factory); }

void SceneTargets::setActivity(int number, Factory factory) {
    // Numbers below 1 would overwrite the menus, which sit in slots 0 and -1.
    if (number < 1) return;
    factories_[number] = std::move(factory);
}

SceneTargets::Factory SceneTargets::mainMenu() { return take(kMainMenuSlot); }
SceneTargets::Factory SceneTargets::selection() { return take(kSelectionSlot); }

SceneTargets::Factory SceneTargets::activity(int number) {
    // Past the last house of the order there is no activity (without an order, any number).
    const int listed = static_cast<int>(ActivityOrder::instance().entries().size());
    // With four activities listed, 5 is refused silently unless a factory was registered for it.
    // With an empty list, 5 goes on to take, which logs if it finds nothing.
    if (number < 1 || (listed > 0 && number > listed && !factories_.count(number))) return {};
    return take(number);
}

SceneTargets::Factory SceneTargets::take(int slot) {
    Factory& factory = factories_[slot];
    // insert reports true only for a slot not seen before, so repeated requests stay quiet.
    if (!factory && reported_.insert(slot).second) {
        if (slot == kSelectionSlot) engine::log("no scene registered for the selection screen");
        else if (slot == kMainMenuSlot) engine::log("no scene registered for the main menu");
        else engine::log("no scene registered for activity %d", slot);
    }
    return factory;
}

// The returned factory is itself never empty, so testing it does not show whether a target exists;
// only the result of calling it does.
SceneTargets::Factory SceneTargets::toMainMenu() {
    return []() -> std::unique_ptr<engine::Scene> {
        Factory factory = instance().mainMenu();
        return factory ? factory() : nullptr;
    };
}

SceneTargets::Factory SceneTargets::toSelection() {
    return []() -> std::unique_ptr<engine::Scene> {
        Factory factory = instance().selection();
        return factory ? factory() : nullptr;
    };
}

}  // namespace game
