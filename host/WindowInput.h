#pragma once
// Where the window's input goes: touches and keys are queued with Director::postInput and
// handled at the start of the next frame, exactly as a script's are (and recorded there,
// with that frame's number, when --record is on); background and foreground call the
// application's handlers at once, between frames (recorded as happening before the next
// frame); closing the window asks the run to end.

#include "engine/platform/InputSink.h"

namespace engine {
class Application;
class Engine;
}  // namespace engine

namespace host {

class ScriptRecorder;

class WindowInput : public engine::InputSink {
public:
    // `recorder` may be null (no --record); when given it must outlive this object's frames.
    WindowInput(engine::Engine& engine, engine::Application& app, ScriptRecorder* recorder = nullptr);

    void onTouch(engine::TouchPhase phase, engine::Vec2 designPoint) override;
    void onPointer(engine::PointerPhase phase, engine::Vec2 designPoint) override;
    void onKey(engine::KeyCode code, bool pressed) override;
    void onBackground() override;
    void onForeground() override;
    void onQuit() override { quit_ = true; }

    bool quitRequested() const { return quit_; }

private:
    engine::Engine& engine_;
    engine::Application& app_;
    ScriptRecorder* recorder_;
    bool quit_ = false;
};

}  // namespace host
