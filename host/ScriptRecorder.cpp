#include "host/ScriptRecorder.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace host {

void ScriptRecorder::waitUntil(std::uint64_t frame) {
    // The event is handled in `frame`, so the replay must stand at frame - 1 before it.
    if (frame == 0 || frame - 1 <= frame_) {
        ++frame_;
        return;
    }
    // Rounded down to the millisecond: "at" rounds up to whole frames, so this lands
    // exactly on frame - 1 and never on the one after.
    const double seconds = std::floor(static_cast<double>(frame - 1) * interval_ * 1000.0 + 1e-6) / 1000.0;
    char line[48];
    std::snprintf(line, sizeof line, "at %.3f\n", seconds);
    text_ += line;
    frame_ = frame;
}

void ScriptRecorder::touch(std::uint64_t frame, engine::TouchPhase phase, engine::Vec2 point) {
    waitUntil(frame);
    const char* cmd = phase == engine::TouchPhase::Began   ? "down"
                      : phase == engine::TouchPhase::Moved ? "move"
                      : phase == engine::TouchPhase::Ended ? "up"
                                                           : "cancel";
    char line[96];
    std::snprintf(line, sizeof line, "%s %.7g %.7g\n", cmd, point.x, point.y);
    text_ += line;
}

void ScriptRecorder::keyPressed(std::uint64_t frame, engine::KeyCode code) {
    const char* name = code == engine::KeyCode::Back        ? "back"
                       : code == engine::KeyCode::Backspace ? "backspace"
                                                            : nullptr;
    if (!name) return;
    waitUntil(frame);
    ++frame_;  // the release takes a frame of its own
    text_ += std::string("key ") + name + "\n";
}

bool ScriptRecorder::save(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text_;
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace host
