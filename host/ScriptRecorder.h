#pragma once
// Writes what a windowed run did not control as a script that replays it headless
// (--record): its touches, mouse and keys, the app going to the background and back, and
// the frame in which each asynchronous completion (HTTP, download, capture) was delivered.
// Each event is written for the frame that handled it: a `wait` of whole frames up to the
// frame before, then the event, so the replay handles it in the same frame; events of one
// frame after the first are joined to it with `and`. The script starts with
// `hold-completions` and releases each completion with `deliver` just before its frame.
// Points are design units with 3 decimals.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"

namespace host {

class ScriptRecorder {
public:
    explicit ScriptRecorder(double frameInterval = 1.0 / 30.0) : interval_(frameInterval) {}

    // `frame` is Director::getFrameCount() of the frame that handled the event.
    void touch(std::uint64_t frame, engine::TouchPhase phase, engine::Vec2 point);
    // Every key of the scripts' key table, as `key-down NAME` / `key-up NAME`; others are
    // left out.
    void key(std::uint64_t frame, engine::KeyCode code, bool pressed);
    // The mouse, as `mouse-down`, `mouse-move`, `mouse-up`, `mouse-cancel` (a press lost
    // outside the window or with the focus) and `hover` (moved with no button held), so the
    // replay's mouse plays as the window's did (tap to carry).
    void pointer(std::uint64_t frame, engine::PointerPhase phase, engine::Vec2 point);
    // A completion of `kind` ("http", "download", "capture") number `ordinal`, delivered at
    // the start of `frame`.
    void delivered(std::uint64_t frame, std::string_view kind, std::uint64_t ordinal);
    // The app lost / regained the foreground just before `frame` ran.
    void background(std::uint64_t frame);
    void foreground(std::uint64_t frame);
    // The run ended after `frame`: a last wait, so the replay lasts as long.
    void finish(std::uint64_t frame);

    const std::string& text() const { return text_; }
    // Writes the script (replacing FILE); false when it cannot.
    bool save(const std::filesystem::path& path) const;

private:
    // Waits until the replay stands at `frame` (nothing when it is already there or past).
    void waitUntil(std::uint64_t frame);
    // One event in `frame`: its own frame, or joined to the event before it in that frame.
    void event(std::uint64_t frame, const std::string& command);
    void between(std::uint64_t frame, const char* command);

    double interval_;
    std::uint64_t frame_ = 0;      // frames the replay has run so far
    std::uint64_t lastEvent_ = 0;  // the window's frame of the last event written (0: none)
    std::string text_ = "# recorded by fawncare --record\nhold-completions\n";
};

}  // namespace host
