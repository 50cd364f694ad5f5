/*
 * Registers a panel's touch and key listeners with the engine's dispatcher and takes the key
 * listener out again on destruction. The touch listener is tied to the owner node instead, so only
 * the key listener's handle is kept.
 */
#include "game/grownups/PanelInput.h"

#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

namespace game {

using namespace engine;

PanelInput::~PanelInput() {
    if (EventListenerKeyboard* keys = keys_.get())
        if (Engine* engine = Engine::current()) engine->events().removeEventListener(keys);
}

void PanelInput::listen(Node& owner, int keyPriority, std::function<bool(Touch&)> began,
                        std::function<void(KeyCode)> pressed, std::function<void(KeyCode)> released) {
    // Call this once per object: a second call would overwrite keys_, and the destructor would
    // then remove only the newer key listener.
    EventDispatcher& events = Engine::get().events();
    auto touch = std::make_unique<EventListenerTouchOneByOne>();
    touch->swallowTouches = true;
    touch->onTouchBegan = std::move(began);
    events.addEventListenerWithSceneGraphPriority(std::move(touch), &owner);

    auto keys = std::make_unique<EventListenerKeyboard>();
    keys->swallowKeys = true;
    keys->onKeyPressed = std::move(pressed);
    keys->onKeyReleased = std::move(released);
    keys_ = events.addEventListenerWithFixedPriority(std::move(keys), keyPriority);
}

}  // namespace game
