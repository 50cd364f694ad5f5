#pragma once
// Where the window delivers input, already in engine terms: the single touch in design
// units, the back keys, the app going to the background and back, and the request to quit.

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"

namespace engine {

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void onTouch(TouchPhase phase, Vec2 designPoint) = 0;
    // The mouse, which may play otherwise than a finger (tap to carry); by default it is one.
    virtual void onPointer(PointerPhase phase, Vec2 designPoint) {
        switch (phase) {
            case PointerPhase::Down: onTouch(TouchPhase::Began, designPoint); return;
            case PointerPhase::Move: onTouch(TouchPhase::Moved, designPoint); return;
            case PointerPhase::Up: onTouch(TouchPhase::Ended, designPoint); return;
            case PointerPhase::Cancel: onTouch(TouchPhase::Cancelled, designPoint); return;
            case PointerPhase::Hover: return;
        }
    }
    // pressed: key down (no auto-repeat); otherwise the release.
    virtual void onKey(KeyCode code, bool pressed) = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
    virtual void onQuit() = 0;
};

}  // namespace engine
