/*
 * Turns SDL events into pointer, touch, key and application calls on a sink, with positions
 * converted to design space. One press at a time is followed from button down to release or
 * cancel, and its kind, mouse or finger, is fixed at the start. Controller events find their pad
 * by instance id and end in one place that merges buttons and sticks of all pads into single key
 * presses. Losing focus, closing the window and quitting first cancel a press still in progress.
 */
#include "engine/platform/InputMapper.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/ExactFit.h"

namespace engine {

// The fit is built from the window size passed with each call, so a resize needs no separate
// notice.
Vec2 InputMapper::windowToDesign(Vec2 windowPoint, Size windowSize) {
    return ExactFit{Director::kDesignSize, windowSize}.outputToDesign(windowPoint);
}

// Does nothing when no press is in progress, so callers need not check. The flag drops before the
// sink is told, and the cancel carries the last design-space point on the channel the press began
// on.
void InputMapper::cancelTouch(InputSink& sink) {
    if (!touching_) return;
    touching_ = false;
    if (mouse_) sink.onPointer(PointerPhase::Cancel, last_);
    else sink.onTouch(TouchPhase::Cancelled, last_);
}

// The cancel goes out before the quit, so the sink is not left with an open press.
void InputMapper::quit(InputSink& sink) {
    cancelTouch(sink);
    // Closing the only window sends both a close and a quit event: one quit is enough.
    if (!quitSent_) sink.onQuit();
    quitSent_ = true;
}

// `mouse_` is kept for the whole press: later moves, the release or a cancel follow it, not the
// device named in their own event.
void InputMapper::press(InputSink& sink, bool mouse, Vec2 at) {
    touching_ = true;
    mouse_ = mouse;
    last_ = at;
    if (mouse_) sink.onPointer(PointerPhase::Down, last_);
    else sink.onTouch(TouchPhase::Began, last_);
}

InputMapper::~InputMapper() { closePads(); }

// Handles are closed only while SDL's controller subsystem is up, as shutting it down already
// frees them. The holder counts are zeroed together with the pads whose bits they add up; no key
// releases are sent from here.
void InputMapper::closePads() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (auto& [id, pad] : pads_)
            if (pad.controller) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    holders_ = {};
}

// Entries without a handle are not counted; a button or axis event from a pad not opened here
// creates such an entry.
int InputMapper::padsOpen() const {
    int n = 0;
    for (const auto& [id, pad] : pads_) n += pad.controller != nullptr;
    return n;
}

// Plugged in before the game (SDL announces those when its subsystem starts) or during it.
void InputMapper::padAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        logUntraced(LogLevel::Warning, "game controller %d cannot be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    // Keyed by instance id, which the later button, axis and removal events carry; the device
    // index serves only to open the pad.
    Pad& pad = pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))];
    if (pad.controller) {  // announced twice: one handle is enough
        // SDL counts opens of the same device, so this gives back the extra one and leaves the
        // stored handle open.
        SDL_GameControllerClose(controller);
        return;
    }
    pad.controller = controller;
    // Not traced: a replay of a recording has no controller, and must give the same trace.
    logUntraced(LogLevel::Debug, "game controller plugged in: %s", SDL_GameControllerName(controller));
}

// Lets go of whatever the pad still holds before its entry is erased; otherwise the shared counts
// would stay up and a key would remain pressed for good. Keys it does not hold fall through hold()
// without effect. The loop relies on the pad key codes being consecutive from PadA.
void InputMapper::padRemoved(InputSink& sink, int instance) {
    const auto it = pads_.find(instance);
    if (it == pads_.end()) return;
    Pad& pad = it->second;
    for (int k = 0; k < kPadKeys; ++k)
        for (PadSource source : {PadSource::Button, PadSource::Stick})
            hold(sink, pad, static_cast<KeyCode>(static_cast<int>(KeyCode::PadA) + k), source, false);
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    pads_.erase(it);
}

// Each key has two bits in the pad's mask, button at 2k and stick at 2k+1: for k = 3 these are
// bits 6 and 7. `holders_` counts the sources holding a key across all pads, and the sink hears
// only the first press and the last release. With D-pad and stick both pushed left the count goes
// 0, 1, 2 and sends one key down; the key up comes when both have let go.
void InputMapper::hold(InputSink& sink, Pad& pad, KeyCode key, PadSource source, bool on) {
    const int k = static_cast<int>(key) - static_cast<int>(KeyCode::PadA);
    const auto bit = static_cast<std::uint16_t>(1u << (2 * k + (source == PadSource::Stick ? 1 : 0)));
    // A repeated state changes nothing, which keeps the count in step with the bits. Past this
    // check the bit is known to differ, so flipping it sets the wanted state.
    if (((pad.holding & bit) != 0) == on) return;
    pad.holding = static_cast<std::uint16_t>(pad.holding ^ bit);
    int& holders = holders_[static_cast<std::size_t>(k)];
    holders += on ? 1 : -1;
    if (on && holders == 1) sink.onKey(key, true);
    if (!on && holders == 0) sink.onKey(key, false);
}

void InputMapper::padButton(InputSink& sink, Pad& pad, int button, bool pressed) {
    KeyCode key = KeyCode::None;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: key = KeyCode::PadA; break;
        case SDL_CONTROLLER_BUTTON_B: key = KeyCode::PadB; break;
        case SDL_CONTROLLER_BUTTON_START: key = KeyCode::PadStart; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: key = KeyCode::PadUp; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = KeyCode::PadDown; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = KeyCode::PadLeft; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = KeyCode::PadRight; break;
        // Unmapped buttons stop here, because hold() computes its index from PadA and must not be
        // given None.
        default: return;
    }
    hold(sink, pad, key, PadSource::Button, pressed);
}

// The stick is four more buttons: pushed past half-way it presses one, back under a
// quarter it lets go, so a stick held at the edge does not chatter.
void InputMapper::padAxis(InputSink& sink, Pad& pad, int axis, int value) {
    // Only the left stick steers; the right stick and the triggers are ignored.
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    int& held = horizontal ? pad.stickX : pad.stickY;
    // Between the two thresholds the old side stays: 20000 presses right, 10000 keeps it, 8000
    // releases it.
    const int now = value > 16384 ? 1 : value < -16384 ? -1 : (std::abs(value) < 8192 ? 0 : held);
    if (now == held) return;
    auto keyOf = [horizontal](int side) {
        if (horizontal) return side > 0 ? KeyCode::PadRight : KeyCode::PadLeft;
        return side > 0 ? KeyCode::PadDown : KeyCode::PadUp;  // SDL's y grows downwards
    };
    // The old side is released before the new one is pressed, so a stick flung from right to left
    // does not hold both through its own bits.
    if (held != 0) hold(sink, pad, keyOf(held), PadSource::Stick, false);
    held = now;
    if (held != 0) hold(sink, pad, keyOf(held), PadSource::Stick, true);
}

void InputMapper::handle(const SDL_Event& event, Size windowSize, InputSink& sink) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // A second left press is ignored until the first has ended or been cancelled.
        if (event.button.button != SDL_BUTTON_LEFT || touching_) return;
        // SDL marks mouse events it makes from a finger with SDL_TOUCH_MOUSEID; this is how
        // touches arrive, as finger events have no case here.
        press(sink, event.button.which != SDL_TOUCH_MOUSEID,
              windowToDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, windowSize));
        return;
    case SDL_MOUSEMOTION: {
        const Vec2 at =
            windowToDesign({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, windowSize);
        if (!touching_) {
            // A finger has no hover, so only a real mouse reports movement without a press.
            if (event.motion.which != SDL_TOUCH_MOUSEID) sink.onPointer(PointerPhase::Hover, at);
            return;
        }
        last_ = at;
        if (mouse_) sink.onPointer(PointerPhase::Move, last_);
        else sink.onTouch(TouchPhase::Moved, last_);
        return;
    }
    case SDL_MOUSEBUTTONUP: {
        // Also drops the release that follows a press already cancelled, for example by lost
        // focus.
        if (event.button.button != SDL_BUTTON_LEFT || !touching_) return;
        const float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
        // Tested in window units, with the right and bottom edges outside: in a window 800 wide, x
        // = 799 is inside and 800 is not.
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
        // For this event alone `which` is a device index; the other controller events carry an
        // instance id.
        padAdded(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        padRemoved(sink, event.cdevice.which);
        return;
    // A controller another part of the program opened plays too (its events come here).
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // The lookup adds an entry for an unknown id, so a pad opened elsewhere gets its own
        // held-key state, but no handle to close.
        padButton(sink, pads_[event.cbutton.which], event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    case SDL_CONTROLLERAXISMOTION:
        padAxis(sink, pads_[event.caxis.which], event.caxis.axis, event.caxis.value);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool pressed = event.type == SDL_KEYDOWN;
        // Auto-repeat is dropped, so a key held down gives one press.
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
        // SDL's digit codes are consecutive and KeyCode's must be too: "7" becomes Digit0 + 7.
        if (const SDL_Keycode k = event.key.keysym.sym; k >= SDLK_0 && k <= SDLK_9) {
            sink.onKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (k - SDLK_0)), pressed);
        } else if (k >= SDLK_KP_1 && k <= SDLK_KP_9) {
            // The keypad codes run from 1 to 9 with 0 after them, so keypad 3 is Digit0 + 1 + 2
            // and zero needs its own branch.
            sink.onKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + 1 + (k - SDLK_KP_1)), pressed);
        } else if (k == SDLK_KP_0) {
            sink.onKey(KeyCode::Digit0, pressed);
        }
        return;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may go to another window once focus is lost, so the press ends now.
            // `foreground_` then makes background and foreground calls alternate, even if SDL
            // repeats a focus event.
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
