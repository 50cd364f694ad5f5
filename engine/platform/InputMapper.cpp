/*
 * Translates each SDL event into at most a few sink calls, using a little state kept between
 * events. touching_ pairs each Began with one Ended or Cancelled, foreground_ drops repeated focus
 * changes, and quitSent_ lets a single quit through. last_ remembers where a cancelled touch is
 * reported, since focus loss and quit carry no position.
 */
#include "engine/platform/InputMapper.h"

#include <SDL2/SDL.h>

#include "engine/core/Director.h"
#include "engine/render/ExactFit.h"

namespace engine {

Vec2 InputMapper::windowToDesign(Vec2 windowPoint, Size windowSize) {
    return ExactFit{Director::kDesignSize, windowSize}.outputToDesign(windowPoint);
}

void InputMapper::cancelTouch(InputSink& sink) {
    // Callers need not check for a touch themselves: without one this does nothing.
    if (!touching_) return;
    touching_ = false;
    sink.onTouch(TouchPhase::Cancelled, last_);
}

void InputMapper::quit(InputSink& sink) {
    // The open touch is closed first, so the sink sees its end before the quit.
    cancelTouch(sink);
    // Closing the only window sends both a close and a quit event: one quit is enough.
    if (!quitSent_) sink.onQuit();
    quitSent_ = true;
}

void InputMapper::handle(const SDL_Event& event, Size windowSize, InputSink& sink) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // A second press during a touch is dropped, as a new Began would leave the first one
        // without an end.
        if (event.button.button != SDL_BUTTON_LEFT || touching_) return;
        touching_ = true;
        last_ = windowToDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, windowSize);
        sink.onTouch(TouchPhase::Began, last_);
        return;
    case SDL_MOUSEMOTION:
        if (!touching_) return;
        last_ = windowToDesign({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, windowSize);
        sink.onTouch(TouchPhase::Moved, last_);
        return;
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT || !touching_) return;
        const float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
        // The far edges are exclusive: in a window 800 wide, x = 799 is inside and x = 800 is
        // outside.
        const bool inside = x >= 0.f && y >= 0.f && x < windowSize.width && y < windowSize.height;
        if (!inside) {
            cancelTouch(sink);  // at the last point the touch was seen inside
            return;
        }
        touching_ = false;
        last_ = windowToDesign({x, y}, windowSize);
        sink.onTouch(TouchPhase::Ended, last_);
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool pressed = event.type == SDL_KEYDOWN;
        if (pressed && event.key.repeat) return;
        // Each branch returns, so control does not run on into the window case below.
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: sink.onKey(KeyCode::Back, pressed); return;
        case SDLK_BACKSPACE: sink.onKey(KeyCode::Backspace, pressed); return;
        default: return;
        }
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouch(sink);
            // foreground_ starts out true, so the first focus gain after start-up reports nothing;
            // onForeground() comes only after an onBackground().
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
