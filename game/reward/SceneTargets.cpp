/*
 * Holds the scene factories in one array: slot 0 is the selection screen, 1 to 4 the activities
 * and 5 the main menu. Setters overwrite their slot, and lookups go through take(), which hands
 * out a copy and logs an empty slot the first time.
 */
#include "game/reward/SceneTargets.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"

namespace game {

SceneTargets& SceneTargets::instance() { return engine::Engine::get().singleton<SceneTargets>(); }

void SceneTargets::setMainMenu(Factory factory) { factories_[kMainMenuSlot] = std::move(factory); }
void SceneTargets::setSelection(Factory factory) { factories_[0] = std::move(factory); }

void SceneTargets::setActivity(int number, Factory factory) {
    // Without this check, 5 would overwrite the main menu's factory and 0 the selection screen's.
    if (number < kFirstActivity || number > kLastActivity) return;
    factories_[number] = std::move(factory);
}

SceneTargets::Factory SceneTargets::mainMenu() { return take(kMainMenuSlot); }
SceneTargets::Factory SceneTargets::selection() { return take(0); }

SceneTargets::Factory SceneTargets::activity(int number) {
    if (number < kFirstActivity || number > kLastActivity) return {};
    return take(number);
}

SceneTargets::Factory SceneTargets::take(int slot) {
    // The report flag silences just the log: a factory registered after the report is still
    // returned.
    if (!factories_[slot] && !reported_[slot]) {
        reported_[slot] = true;
        if (slot == 0) engine::log("no scene registered for the selection screen");
        else if (slot == kMainMenuSlot) engine::log("no scene registered for the main menu");
        else engine::log("no scene registered for activity %d", slot);
    }
    return factories_[slot];
}

SceneTargets::Factory SceneTargets::toMainMenu() {
    // Nothing is captured, so the table is looked up at the time of the call.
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
