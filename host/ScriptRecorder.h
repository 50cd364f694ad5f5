#pragma once
// Writes the touches and keys of a windowed run as a script that replays them headless
// (--record). Each event is written for the frame that handled it: a `wait` of whole frames
// up to the frame before, then the event, so the replay handles it in the same frame.
// Points are design units with 3 decimals. A script takes one event per frame, so events
// the window delivered in one frame land in the frames after it in the replay (they catch
// up at the next pause). A key's release follows its press in the next frame.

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
    // The run ended after `frame`: a last wait, so the replay lasts as long.
    void finish(std::uint64_t frame);

    const std::string& text() const { return text_; }
    // Writes the script (replacing FILE); false when it cannot.
    bool save(const std::filesystem::path& path) const;

private:
    // Waits until the replay stands at `frame` (nothing when it is already there or past).
    void waitUntil(std::uint64_t frame);
    // Makes the next event land in `frame`, or in the next free frame.
    void beforeEvent(std::uint64_t frame);

    double interval_;
    std::uint64_t frame_ = 0;  // frames the replay has run so far
    std::string text_ = "# recorded by fawncare --record\n";
};

}  // namespace host
