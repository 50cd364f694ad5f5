#pragma once
// Where the scene changes of the game lead. The main menu, the selection screen and the
// activity scenes register their factories here at start-up, so a scene that leads to
// another (home, play, a house, the level-up buttons) needs to know none of them. One table
// per engine (a process-wide object).

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace engine {
class Scene;
}

namespace game {

class SceneTargets {
public:
    using Factory = std::function<std::unique_ptr<engine::Scene>()>;

    static SceneTargets& instance();

    void setMainMenu(Factory factory);
    void setSelection(Factory factory);
    // The activity of house `number` (from 1, in the order of "activities.json"); numbers
    // below 1 are ignored.
    void setActivity(int number, Factory factory);

    // The factory to build the target with; an empty one when none was registered (one log
    // line per target, the first time it is asked for). A number outside the activities'
    // order gives an empty factory without a log line: there is no such activity.
    Factory mainMenu();
    Factory selection();
    Factory activity(int number);

    // A factory that looks the target up when it is called (a home button's destination,
    // fixed before the targets are all registered): nullptr where none is registered.
    static Factory toMainMenu();
    static Factory toSelection();

private:
    static constexpr int kSelectionSlot = 0;
    static constexpr int kMainMenuSlot = -1;
    Factory take(int slot);

    std::map<int, Factory> factories_;  // the activities by number, and the two menus
    std::set<int> reported_;
};

}  // namespace game
