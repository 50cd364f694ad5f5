/*
 * Builds the script by appending lines to text_, while frame_ counts the frames a replay of that
 * text would have run. Touch, mouse and key calls go through event, which spends a frame;
 * deliveries and foreground changes go through between, which spends none. Both first wait up to
 * the frame before. Calls must come in frame order, as waitUntil cannot go back, and finish comes
 * before save for the last wait to be in the file.
 */
#include "host/ScriptRecorder.h"

#include <cmath>
#include <cstdio>

#include "engine/events/KeyNames.h"
#include "engine/files/WholeFile.h"
#include "host/Script.h"

namespace host {

void ScriptRecorder::waitUntil(std::uint64_t frame) {
    if (frame <= frame_) return;
    // The test above keeps this unsigned difference from wrapping. Ten frames at 1/30 s are 333.33
    // ms, cut to 0.333, which framesFor sees as 9.99 and rounds up to 10.
    const std::uint64_t frames = frame - frame_;
    // Rounded down to the millisecond: `wait` rounds up to whole frames, so this is exactly
    // `frames` frames (the loop guards against the odd frame interval).
    double seconds = std::floor(static_cast<double>(frames) * interval_ * 1000.0 + 1e-6) / 1000.0;
    while (framesFor(seconds, interval_) < frames) seconds += 0.001;
    while (seconds > 0.001 && framesFor(seconds, interval_) > frames) seconds -= 0.001;
    char line[48];
    std::snprintf(line, sizeof line, "wait %.3f\n", seconds);
    text_ += line;
    frame_ = frame;
}

void ScriptRecorder::event(std::uint64_t frame, const std::string& command) {
    if (lastEvent_ != 0 && frame == lastEvent_) {
        text_ += "and " + command + "\n";
        return;
    }
    // A first event in frame 5 writes a wait of 4 frames, then takes the fifth itself.
    if (frame > 0) waitUntil(frame - 1);
    ++frame_;  // the event's own frame
    lastEvent_ = frame;
    text_ += command + "\n";
}

// frame_ stays at `frame - 1`, so an event recorded next for the same frame needs no further wait.
void ScriptRecorder::between(std::uint64_t frame, const char* command) {
    if (frame > 0) waitUntil(frame - 1);
    text_ += command;
    text_ += "\n";
}

void ScriptRecorder::touch(std::uint64_t frame, engine::TouchPhase phase, engine::Vec2 point) {
    const char* cmd = phase == engine::TouchPhase::Began   ? "down"
                      : phase == engine::TouchPhase::Moved ? "move"
                      : phase == engine::TouchPhase::Ended ? "up"
                                                           : "cancel";
    char line[96];
    std::snprintf(line, sizeof line, "%s %.3f %.3f", cmd, point.x, point.y);
    event(frame, line);
}

void ScriptRecorder::pointer(std::uint64_t frame, engine::PointerPhase phase, engine::Vec2 point) {
    const char* cmd = phase == engine::PointerPhase::Down   ? "mouse-down"
                      : phase == engine::PointerPhase::Move ? "mouse-move"
                      : phase == engine::PointerPhase::Up   ? "mouse-up"
                      : phase == engine::PointerPhase::Hover ? "hover"
                                                             : "mouse-cancel";
    char line[96];
    std::snprintf(line, sizeof line, "%s %.3f %.3f", cmd, point.x, point.y);
    event(frame, line);
}

void ScriptRecorder::key(std::uint64_t frame, engine::KeyCode code, bool pressed) {
    const std::string_view name = engine::keyName(code);
    // Leaves before event, so a key without a name adds no wait and nothing can be joined to it.
    if (name.empty()) return;
    event(frame, std::string(pressed ? "key-down " : "key-up ") + std::string(name));
}

void ScriptRecorder::delivered(std::uint64_t frame, std::string_view kind, std::uint64_t ordinal) {
    // Deliveries open a frame, before its input: the replay releases them just before it.
    char line[64];
    // A string_view need not end in a zero byte, so its length is passed along.
    std::snprintf(line, sizeof line, "deliver %.*s %llu", static_cast<int>(kind.size()), kind.data(),
                  static_cast<unsigned long long>(ordinal));
    between(frame, line);
}

void ScriptRecorder::background(std::uint64_t frame) { between(frame, "background"); }

void ScriptRecorder::foreground(std::uint64_t frame) { between(frame, "foreground"); }

void ScriptRecorder::finish(std::uint64_t frame) { waitUntil(frame); }

bool ScriptRecorder::save(const std::filesystem::path& path) const {
    // writeFileWhole's result tests true on failure, hence the negation.
    return !engine::writeFileWhole(path.string(), text_);
}

}  // namespace host
