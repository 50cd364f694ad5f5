#pragma once
// Where the scene changes of the game lead. The main menu, the selection screen and the
// activity scenes register their factories here at start-up, so a scene that leads to
// another (home, play, a house, the level-up buttons) needs to know none of them. One table
// per engine (a process-wide object).

#include <array>
#include <functional>
#include <memory>

namespace engine {
class Scene;
}

namespace game {

class SceneTargets {
public:
    using Factory = std::function<std::unique_ptr<engine::Scene>()>;
    static constexpr int kFirstActivity = 1;  // 1 wake-up, 2 treatment, 3 eating, 4 dress-up
    static constexpr int kLastActivity = 4;

    static SceneTargets& instance();

    void setMainMenu(Factory factory);
    void setSelection(Factory factory);
    // Numbers outside 1..4 are ignored.
    void setActivity(int number, Factory factory);

    // The factory to build the target with; an empty one when none was registered (one log
    // line per target, the first time it is asked for). Numbers outside 1..4 give an empty
    // factory without a log line: there is no such activity.
    Factory mainMenu();
    Factory selection();
    Factory activity(int number);

    // A factory that looks the target up when it is called (a home button's destination,
    // fixed before the targets are all registered): nullptr where none is registered.
    static Factory toMainMenu();
    static Factory toSelection();

private:
    static constexpr int kMainMenuSlot = kLastActivity + 1;
    static constexpr int kSlots = kMainMenuSlot + 1;  // slot 0: the selection screen
    Factory take(int slot);

    std::array<Factory, kSlots> factories_;
    std::array<bool, kSlots> reported_{};
};

}  // namespace game
