#pragma once
// Turns SDL events into engine input. The mouse is the one touch: left button down begins
// it, motion while pressed moves it, release inside the window ends it; release outside the
// window, or the window losing focus while pressed, cancels it. Escape is the back key (6),
// Backspace is backspace (7). Focus lost / gained are background / foreground; closing the
// window is quit. Window points map to design units through the exact-fit stretch.

#include "engine/base/Geometry.h"
#include "engine/platform/InputSink.h"

union SDL_Event;

namespace engine {

class InputMapper {
public:
    // `windowSize`: the window's size in the units of mouse coordinates (points).
    void handle(const SDL_Event& event, Size windowSize, InputSink& sink);
    bool isTouching() const { return touching_; }

    // The design point under a window point (0,0 is the window's top-left corner).
    static Vec2 windowToDesign(Vec2 windowPoint, Size windowSize);

private:
    void cancelTouch(InputSink& sink);
    void quit(InputSink& sink);

    bool touching_ = false;
    bool foreground_ = true;
    bool quitSent_ = false;
    Vec2 last_;  // design point of the last touch event delivered
};

}  // namespace engine
