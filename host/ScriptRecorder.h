#pragma once
// Writes the touches and keys of a windowed run as a script that replays them (--record).
// Each event is written at the frame it was handled in: "at" the frame before it, then
// the event, so the replay handles it in the same frame.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"

namespace host {

class ScriptRecorder {
public:
    explicit ScriptRecorder(double frameInterval = 1.0 / 30.0) : interval_(frameInterval) {}

    // `frame` is Director::getFrameCount() of the frame that handled the event.
    void touch(std::uint64_t frame, engine::TouchPhase phase, engine::Vec2 point);
    // Back and backspace presses become `key back` / `key backspace`; other keys are left out.
    void keyPressed(std::uint64_t frame, engine::KeyCode code);

    const std::string& text() const { return text_; }
    // Writes the script (replacing FILE); false when it cannot.
    bool save(const std::filesystem::path& path) const;

private:
    void waitUntil(std::uint64_t frame);

    double interval_;
    std::uint64_t frame_ = 0;  // the frame the replay will be at
    std::string text_ = "# recorded by fawncare --record\n";
};

}  // namespace host
