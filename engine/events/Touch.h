#pragma once

#include "engine/base/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A mouse (not a finger): its left button pressed, moved while pressed, released, the press
// lost (released outside the window, the focus gone), or moved with no button held.
enum class PointerPhase { Down, Move, Up, Cancel, Hover };

// One finger (the desktop has one: the mouse). Locations are in design space.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

// Key codes the game listens for. The numbers appear in traces and recordings: keep them.
enum class KeyCode : int {
    None = 0,
    Back = 6,       // the phone's back key; Escape on the desktop
    Backspace = 7,
    Tab = 8,
    Enter = 9,
    Space = 10,
    Left = 11,
    Right = 12,
    Up = 13,
    Down = 14,
    Digit0 = 20,  // Digit0 + n is the digit n
    Digit9 = 29,
    PadA = 40,  // a game controller's buttons
    PadB = 41,
    PadStart = 42,
    PadUp = 43,
    PadDown = 44,
    PadLeft = 45,
    PadRight = 46,
};

struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

}  // namespace engine
