#pragma once
// Turns SDL events into engine input. A finger on a touch screen is the one touch: down
// begins it, motion moves it, lifting it inside the window ends it. The mouse goes as a
// pointer (which may play otherwise, tap to carry), with the same phases and its motion with
// no button held; release outside the window, or the window losing focus while pressed,
// cancels either. Escape is the back key (6), Backspace is backspace (7), and the other keys
// of the key table. A game controller, plugged in before or during the game, gives the pad's
// keys (A, B, Start, the cross; the left stick as the cross). Focus lost / gained are
// background / foreground; closing the window is quit. Window points map to design units
// through the exact-fit stretch.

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
    void press(InputSink& sink, bool mouse, Vec2 at);
    void padButton(InputSink& sink, int button, bool pressed);
    void padAxis(InputSink& sink, int axis, int value);

    bool touching_ = false;
    bool mouse_ = false;  // the press being held is the mouse's, not a finger's
    int stickX_ = 0, stickY_ = 0;  // the side the stick is pushed to, -1, 0 or 1
    bool foreground_ = true;
    bool quitSent_ = false;
    Vec2 last_;  // design point of the last touch event delivered
};

}  // namespace engine
