#pragma once
// How a grown-ups' panel over everything listens: it keeps every touch that starts (nothing
// under it hears one) and every key, ahead of the listeners of lower fixed priority. The key
// listener has a fixed priority, so it is not removed with the panel's node: this removes it
// when the panel goes.

#include <functional>

#include "engine/base/Handle.h"
#include "engine/events/Touch.h"

namespace engine {
class EventListenerKeyboard;
class Node;
}  // namespace engine

namespace game {

class PanelInput {
public:
    PanelInput() = default;
    ~PanelInput();
    PanelInput(const PanelInput&) = delete;
    PanelInput& operator=(const PanelInput&) = delete;

    // For `owner`, which must outlive these handlers (they are removed with this object).
    void listen(engine::Node& owner, int keyPriority, std::function<bool(engine::Touch&)> began,
                std::function<void(engine::KeyCode)> pressed, std::function<void(engine::KeyCode)> released);

private:
    engine::Handle<engine::EventListenerKeyboard> keys_;
};

}  // namespace game
