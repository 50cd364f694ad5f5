#pragma once
// Input scripts (docs/automation.md): parsed whole before anything runs, into a flat list of
// steps. Each touch or key step is one event and takes one frame of its own; waits are
// already rounded up to whole frames. What only the running game can tell (a node's
// position, the current touch point) is left to the runner.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"

namespace host {

struct ScriptStep {
    enum class Kind {
        Wait,        // run `frames` frames
        At,          // run frames until frame number `frames` (none when already there)
        Touch,       // one touch event
        Pointer,     // one mouse event (`pointer` at `point`)
        Key,         // one key event (press or release)
        Background,  // the app loses the foreground
        Foreground,  // the app regains it
        Screenshot,  // draw the current frame into `text` (relative to the screenshot folder)
        Quit,        // end the run
        HoldCompletions,  // from here on asynchronous completions wait for a Deliver
        Deliver,     // release completion number `frames` of the work named `text`
        AnswerGate,  // tap the open gate's answer and its tick, as a grown-up would (six touch events)
    };
    // Where a touch happens.
    enum class Point {
        Absolute,  // at `point`
        Current,   // at the current touch point
        Offset,    // at the current touch point moved by `point`
        Node,      // at the design-space centre of the node at path `text`
    };

    Kind kind = Kind::Wait;
    int line = 0;  // of the command in the script
    std::uint64_t frames = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::PointerPhase pointer = engine::PointerPhase::Down;
    Point at = Point::Absolute;
    engine::Vec2 point;
    engine::KeyCode key = engine::KeyCode::None;
    bool pressed = false;
    // A touch or key handled in the same frame as the event before it (`and`).
    bool sameFrame = false;
    std::string text;  // node path, screenshot file, or the kind of work to deliver
};

// The kinds of asynchronous work `deliver` names, as the services call them.
inline constexpr const char* kDeliveryKinds[] = {"http", "download", "capture"};

// A readable one-line form of a step, e.g. "touch began 10 20", "touch moved +1 +0",
// "touch began node:a/b", "key 6 released", "wait 3", "at 30", "and touch ended current",
// "hold-completions", "deliver http 2", "answer-gate" (logs and tests).
std::string describe(const ScriptStep& step);

struct ScriptError {
    int line = 0;
    std::string reason;
};

struct Script {
    std::string name;  // the file name used in messages
    std::vector<ScriptStep> steps;
};

struct ScriptParseResult {
    std::optional<Script> script;  // set when the whole text parsed
    std::optional<ScriptError> error;
    // "file:line: reason" for the error (empty when none).
    std::string message() const;
    std::string name;
};

// frameInterval is the game time of one frame (times round up to whole frames of it).
ScriptParseResult parseScript(std::string_view text, std::string name,
                              double frameInterval = 1.0 / 30.0);
// Reads and parses a file; an unreadable file is an error at line 0 ("file: reason").
ScriptParseResult loadScript(const std::string& path, double frameInterval = 1.0 / 30.0);

// Frames needed for `seconds` of game time, rounded up (a hair of float noise is forgiven,
// so 0.1 s at 1/30 s is 3 frames, not 4).
std::uint64_t framesFor(double seconds, double frameInterval);

}  // namespace host
