#include "engine/platform/InputMapper.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/core/Director.h"
#include "engine/render/ExactFit.h"

namespace engine {

Vec2 InputMapper::windowToDesign(Vec2 windowPoint, Size windowSize) {
    return ExactFit{Director::kDesignSize, windowSize}.outputToDesign(windowPoint);
}

void InputMapper::cancelTouch(InputSink& sink) {
    if (!touching_) return;
    touching_ = false;
    if (mouse_) sink.onPointer(PointerPhase::Cancel, last_);
    else sink.onTouch(TouchPhase::Cancelled, last_);
}

void InputMapper::quit(InputSink& sink) {
    cancelTouch(sink);
    // Closing the only window sends both a close and a quit event: one quit is enough.
    if (!quitSent_) sink.onQuit();
    quitSent_ = true;
}

void InputMapper::press(InputSink& sink, bool mouse, Vec2 at) {
    touching_ = true;
    mouse_ = mouse;
    last_ = at;
    if (mouse_) sink.onPointer(PointerPhase::Down, last_);
    else sink.onTouch(TouchPhase::Began, last_);
}

void InputMapper::padButton(InputSink& sink, int button, bool pressed) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: sink.onKey(KeyCode::PadA, pressed); return;
        case SDL_CONTROLLER_BUTTON_B: sink.onKey(KeyCode::PadB, pressed); return;
        case SDL_CONTROLLER_BUTTON_START: sink.onKey(KeyCode::PadStart, pressed); return;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: sink.onKey(KeyCode::PadUp, pressed); return;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: sink.onKey(KeyCode::PadDown, pressed); return;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: sink.onKey(KeyCode::PadLeft, pressed); return;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: sink.onKey(KeyCode::PadRight, pressed); return;
        default: return;
    }
}

// The stick is four more buttons: pushed past half-way it presses one, back under a
// quarter it lets go, so a stick held at the edge does not chatter.
void InputMapper::padAxis(InputSink& sink, int axis, int value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
    const int now = value > 16384 ? 1 : value < -16384 ? -1 : (std::abs(value) < 8192 ? 0 : held);
    if (now == held) return;
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    auto keyOf = [horizontal](int side) {
        if (horizontal) return side > 0 ? KeyCode::PadRight : KeyCode::PadLeft;
        return side > 0 ? KeyCode::PadDown : KeyCode::PadUp;  // SDL's y grows downwards
    };
    if (held != 0) sink.onKey(keyOf(held), false);
    held = now;
    if (held != 0) sink.onKey(keyOf(held), true);
}

void InputMapper::handle(const SDL_Event& event, Size windowSize, InputSink& sink) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT || touching_) return;
        press(sink, event.button.which != SDL_TOUCH_MOUSEID,
              windowToDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, windowSize));
        return;
    case SDL_MOUSEMOTION: {
        const Vec2 at =
            windowToDesign({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, windowSize);
        if (!touching_) {
            if (event.motion.which != SDL_TOUCH_MOUSEID) sink.onPointer(PointerPhase::Hover, at);
            return;
        }
        last_ = at;
        if (mouse_) sink.onPointer(PointerPhase::Move, last_);
        else sink.onTouch(TouchPhase::Moved, last_);
        return;
    }
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT || !touching_) return;
        const float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
        const bool inside = x >= 0.f && y >= 0.f && x < windowSize.width && y < windowSize.height;
        if (!inside) {
            cancelTouch(sink);  // at the last point the touch was seen inside
            return;
        }
        touching_ = false;
        last_ = windowToDesign({x, y}, windowSize);
        if (mouse_) sink.onPointer(PointerPhase::Up, last_);
        else sink.onTouch(TouchPhase::Ended, last_);
        return;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // Plugged in before or during the game: each one is opened and plays.
        SDL_GameControllerOpen(event.cdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        padButton(sink, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    case SDL_CONTROLLERAXISMOTION:
        padAxis(sink, event.caxis.axis, event.caxis.value);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool pressed = event.type == SDL_KEYDOWN;
        if (pressed && event.key.repeat) return;
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: sink.onKey(KeyCode::Back, pressed); return;
        case SDLK_BACKSPACE: sink.onKey(KeyCode::Backspace, pressed); return;
        case SDLK_TAB: sink.onKey(KeyCode::Tab, pressed); return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: sink.onKey(KeyCode::Enter, pressed); return;
        case SDLK_SPACE: sink.onKey(KeyCode::Space, pressed); return;
        case SDLK_LEFT: sink.onKey(KeyCode::Left, pressed); return;
        case SDLK_RIGHT: sink.onKey(KeyCode::Right, pressed); return;
        case SDLK_UP: sink.onKey(KeyCode::Up, pressed); return;
        case SDLK_DOWN: sink.onKey(KeyCode::Down, pressed); return;
        default: break;
        }
        if (const SDL_Keycode k = event.key.keysym.sym; k >= SDLK_0 && k <= SDLK_9) {
            sink.onKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (k - SDLK_0)), pressed);
        } else if (k >= SDLK_KP_1 && k <= SDLK_KP_9) {
            sink.onKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + 1 + (k - SDLK_KP_1)), pressed);
        } else if (k == SDLK_KP_0) {
            sink.onKey(KeyCode::Digit0, pressed);
        }
        return;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouch(sink);
            if (foreground_) sink.onBackground();
            foreground_ = false;
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!foreground_) sink.onForeground();
            foreground_ = true;
            return;
        case SDL_WINDOWEVENT_CLOSE:
            quit(sink);
            return;
        default: return;
        }
    case SDL_QUIT:
        quit(sink);
        return;
    default: return;
    }
}

}  // namespace engine
