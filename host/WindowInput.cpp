/*
 * Turns the window's callbacks into engine events. Touch, pointer and key calls share one path: a
 * closure queued on the director records the event, if there is a recorder, and then dispatches
 * it. The closures hold `this`, so the object must live until the queue has run.
 */
#include "host/WindowInput.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "host/ScriptRecorder.h"

namespace host {

WindowInput::WindowInput(engine::Engine& engine, engine::Application& app, ScriptRecorder* recorder)
    : engine_(engine), app_(app), recorder_(recorder) {}

void WindowInput::onTouch(engine::TouchPhase phase, engine::Vec2 p) {
    // The frame count is read when the closure runs; read out here, it would name an earlier frame
    // than the one that dispatches the touch.
    engine_.director().postInput([this, phase, p] {
        if (recorder_) recorder_->touch(engine_.director().getFrameCount(), phase, p);
        engine_.events().dispatchTouch(phase, p);
    });
}

void WindowInput::onPointer(engine::PointerPhase phase, engine::Vec2 p) {
    engine_.director().postInput([this, phase, p] {
        if (recorder_) recorder_->pointer(engine_.director().getFrameCount(), phase, p);
        engine_.events().dispatchPointer(phase, p);
    });
}

void WindowInput::onKey(engine::KeyCode code, bool pressed) {
    engine_.director().postInput([this, code, pressed] {
        if (recorder_) recorder_->key(engine_.director().getFrameCount(), code, pressed);
        engine_.events().dispatchKey(code, pressed);
    });
}

// Between frames: before the next one runs.
void WindowInput::onBackground() {
    // Nothing is queued, so the counter still shows the finished frame: after frame 41 this is
    // recorded for 42.
    if (recorder_) recorder_->background(engine_.director().getFrameCount() + 1);
    app_.applicationDidEnterBackground();
}

void WindowInput::onForeground() {
    if (recorder_) recorder_->foreground(engine_.director().getFrameCount() + 1);
    app_.applicationWillEnterForeground();
}

}  // namespace host
