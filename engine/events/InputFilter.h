#pragma once
// A layer in front of the listeners that the application may install (the ways of playing
// without a finger): it sees every key and every mouse event first and may take them, and
// turns what it takes into the touches and keys a finger or a key would have made, through
// the dispatcher, so the listeners and the trace see nothing else.

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"

namespace engine {

class InputFilter {
public:
    virtual ~InputFilter() = default;
    // True: taken (no listener hears the key). The "key" trace line is written either way.
    virtual bool onKey(KeyCode code, bool pressed) = 0;
    // True: taken. Otherwise the mouse is a finger: down, move, up and cancel are the touch's
    // began, moved, ended and cancelled, and a hover is nothing.
    virtual bool onPointer(PointerPhase phase, Vec2 designPoint) = 0;
    // Every touch the dispatcher delivers (a finger's, or one the filter made itself).
    virtual void onTouchSeen(TouchPhase phase) { (void)phase; }
};

}  // namespace engine
