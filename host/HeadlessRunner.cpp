/*
 * Drives the engine frame by frame, from a script or until the run ends, and gives the exit code.
 * run() sets the frame limit and feeds the steps to play(), which hands over input and then calls
 * frame(); that runs the hook or headlessFrame() and decides whether the trace is flushed. Input
 * goes to the sink if one is set, otherwise it is posted to the director ahead of the frame. Loops
 * ask finished() between frames, so a quit, an ended director or the limit stops them. writeExit()
 * comes last, because it detaches the trace's sink.
 */
#include "host/HeadlessRunner.h"

#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Service.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/InputSink.h"
#include "host/NodePath.h"

namespace host {

namespace fs = std::filesystem;
using Kind = ScriptStep::Kind;
using Point = ScriptStep::Point;

HeadlessRunner::HeadlessRunner(engine::Engine& engine, engine::Application& app, HeadlessSettings settings)
    : engine_(engine), app_(app), settings_(std::move(settings)) {}

HeadlessRunner::~HeadlessRunner() {
    // held_ is destroyed after this body, so the services must let go of it first.
    if (held_) setDeliveryGate(engine_, nullptr);
}

bool HeadlessRunner::launch() { return app_.applicationDidFinishLaunching(); }

// With no limit the largest value stands in, so finished() needs no special case.
std::uint64_t HeadlessRunner::frameLimit() const { return limit_.value_or(UINT64_MAX); }

bool HeadlessRunner::finished() const {
    const engine::Director& d = engine_.director();
    // The limit is compared with the director's own frame number, so frames run before run() count
    // towards it.
    return quit_ || d.hasEnded() || d.getFrameCount() >= frameLimit();
}

void HeadlessRunner::waitForPendingWork() {
    const auto& services = engine_.services();
    auto pending = [&] {
        engine::Service* first = nullptr;
        int count = 0;
        for (engine::Service* s : services)
            if (s->hasPendingWork()) {
                if (!first) first = s;
                ++count;
            }
        return std::pair(first, count);
    };
    // With nothing pending the frame goes ahead without touching the clock or the services'
    // progress().
    if (!pending().first) return;
    const auto deadline = std::chrono::steady_clock::now() + settings_.pendingWorkTimeout;
    for (;;) {
        // Every service is moved on, not just the one waited for, and pending work is counted
        // afresh afterwards. The deadline is looked at only after that, so even a timeout of zero
        // gives each service one turn.
        for (engine::Service* s : services) s->progress();
        const auto [waiting, count] = pending();
        if (!waiting) return;
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "fawncare: asynchronous work still pending after %lld ms; going on\n",
                         static_cast<long long>(settings_.pendingWorkTimeout.count()));
            return;
        }
        // What happened so far is out before a wait that may be long (a server that hangs).
        if (engine_.trace().heldBytes() > 0) flushTrace(std::chrono::steady_clock::now());
        // Woken as soon as the work has data to handle. While another service waits too, the
        // wait is short, so that its work is moved on without delay as well.
        waiting->waitForProgress(std::chrono::milliseconds(count > 1 ? 1 : 20));
    }
}

void HeadlessRunner::frame() {
    if (frameHook) frameHook();
    else headlessFrame();
    // A window's frame writes its lines at once. Headless, they go out a batch at a time: a
    // frame takes microseconds, and a write for each was a tenth of a playthrough. Someone
    // watching the trace still sees it within a few milliseconds; a dying program writes
    // what it holds.
    const auto now = std::chrono::steady_clock::now();
    if (frameHook || engine_.trace().heldBytes() >= kTraceBatchBytes || now - lastTraceFlush_ >= kTraceBatchAge)
        flushTrace(now);
}

void HeadlessRunner::flushTrace(std::chrono::steady_clock::time_point now) {
    engine_.trace().flush();
    lastTraceFlush_ = now;
}

void HeadlessRunner::headlessFrame() {
    waitForPendingWork();
    engine_.director().mainLoop();
}

void HeadlessRunner::eventFrame() {
    // When an `and` event follows, this one is only handed over; the frame run for the last of the
    // joined events serves them all.
    if (!nextJoins_) frame();
}

void HeadlessRunner::sendTouch(engine::TouchPhase phase, engine::Vec2 p) {
    if (inputSink) inputSink->onTouch(phase, p);
    else engine_.director().postInput([this, phase, p] { engine_.events().dispatchTouch(phase, p); });
    // Unlike eventFrame() this ignores nextJoins_, so a press and its release get separate frames.
    frame();
}

void HeadlessRunner::runFrames(std::uint64_t count) {
    // Asked before each frame: a wait of 100 with 40 frames left to the limit runs 40.
    for (std::uint64_t i = 0; i < count && !finished(); ++i) frame();
}

bool HeadlessRunner::play(const ScriptStep& step, const std::string& scriptName) {
    engine::Director& director = engine_.director();
    switch (step.kind) {
        case Kind::Wait:
            runFrames(step.frames);
            return true;
        // `frames` is an absolute frame number here, not a count: at frame 50, a target of 80 runs
        // on to frame 80 and a target of 40 runs nothing.
        case Kind::At:
            while (director.getFrameCount() < step.frames && !finished()) frame();
            return true;
        case Kind::Touch: {
            // A touch that names no place of its own falls back on the last point.
            engine::Vec2 p = current_;
            if (step.at == Point::Absolute) {
                p = step.point;
            } else if (step.at == Point::Offset) {
                // Offsets add up, since the result becomes the current point: from (100, 200), two
                // steps of (10, 0) end at (120, 200).
                p = current_ + step.point;
            } else if (step.at == Point::Node) {
                // Looked up when the step is played, so the path must exist in the scene running
                // now, not in the one the script began with.
                engine::Node* node = findNodeByPath(director.getRunningScene(), step.text);
                if (!node) {
                    std::fprintf(stderr, "%s:%d: no node %s\n", scriptName.c_str(), step.line, step.text.c_str());
                    exitCode_ = kExitBadScript;
                    return false;
                }
                if (const std::string why = whyUntouchable(*node); !why.empty()) {
                    std::fprintf(stderr, "%s:%d: a child cannot touch node %s: %s\n", scriptName.c_str(), step.line,
                                 step.text.c_str(), why.c_str());
                    exitCode_ = kExitBadScript;
                    return false;
                }
                p = designCentreOf(*node);
            }
            current_ = p;
            const engine::TouchPhase phase = step.phase;
            if (inputSink) inputSink->onTouch(phase, p);
            else director.postInput([this, phase, p] { engine_.events().dispatchTouch(phase, p); });
            eventFrame();
            return true;
        }
        case Kind::Pointer: {
            const engine::PointerPhase phase = step.pointer;
            const engine::Vec2 p = step.point;
            // Hovering leaves the current point alone, so a later offset touch still starts from
            // the last touch or non-hover pointer position.
            if (phase != engine::PointerPhase::Hover) current_ = p;
            if (inputSink) inputSink->onPointer(phase, p);
            else director.postInput([this, phase, p] { engine_.events().dispatchPointer(phase, p); });
            eventFrame();
            return true;
        }
        case Kind::Key: {
            const engine::KeyCode key = step.key;
            const bool pressed = step.pressed;
            if (inputSink) inputSink->onKey(key, pressed);
            else director.postInput([this, key, pressed] { engine_.events().dispatchKey(key, pressed); });
            eventFrame();
            return true;
        }
        case Kind::AnswerGate: {
            // A missing hook and a hook that finds no gate end the same way, as a script error.
            const std::optional<std::vector<engine::Vec2>> taps = gateTaps ? gateTaps() : std::nullopt;
            if (!taps) {
                std::fprintf(stderr, "%s:%d: no gate to answer\n", scriptName.c_str(), step.line);
                exitCode_ = kExitBadScript;
                return false;
            }
            // The points are all fetched before the first tap. Each tap takes two frames, so four
            // points take eight, fewer if the run finishes on the way.
            for (engine::Vec2 p : *taps) {
                current_ = p;
                for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended})
                    if (!finished()) sendTouch(phase, p);
            }
            return true;
        }
        // Neither this step nor Foreground runs a frame; without a sink the application's handler
        // is called directly.
        case Kind::Background:
            if (inputSink) inputSink->onBackground();
            else app_.applicationDidEnterBackground();
            return true;
        case Kind::Foreground:
            if (inputSink) inputSink->onForeground();
            else app_.applicationWillEnterForeground();
            return true;
        case Kind::Screenshot: {
            // A relative name lands under screenshotDir; an absolute one replaces it, as path's
            // `/` operator does.
            const fs::path path = settings_.screenshotDir / step.text;
            if (!screenshots.save) {
                if (!warnedScreenshots_)
                    std::fprintf(stderr, "fawncare: screenshots need the renderer; skipping them\n");
                warnedScreenshots_ = true;
                return true;
            }
            std::error_code ec;
            fs::create_directories(path.parent_path(), ec);
            // Composed before saving, because a failure may surface after this step is over and
            // must still name the script line.
            const std::string note =
                scriptName + ":" + std::to_string(step.line) + ": could not save screenshot " + path.string();
            if (!screenshots.save(path.string(), note)) std::fprintf(stderr, "%s\n", note.c_str());
            return true;
        }
        case Kind::Quit:
            // Returning false stops the script while exitCode_ keeps its value, so a quit is not
            // an error.
            quit_ = true;
            return false;
        case Kind::HoldCompletions:
            // A repeated hold keeps the existing gate, and with it the releases already made.
            if (settings_.scriptedDeliveries && !held_) {
                held_ = std::make_unique<HeldCompletions>();
                setDeliveryGate(engine_, held_.get());
            }
            return true;
        case Kind::Deliver:
            // For this step `text` carries the kind of work and `frames` its ordinal. Without an
            // earlier hold there is no gate and the step does nothing.
            if (held_) held_->release(step.text, step.frames);
            return true;
    }
    return true;
}

int HeadlessRunner::run(const Script* script) {
    const double interval = engine_.director().getAnimationInterval();
    // maxSeconds wins over the default, and the default applies only without a script. At 1/30 s a
    // frame, 600 s is 18000 frames.
    if (settings_.maxSeconds) limit_ = framesFor(*settings_.maxSeconds, interval);
    else if (!script && settings_.defaultLimitSeconds) limit_ = framesFor(*settings_.defaultLimitSeconds, interval);
    if (script) {
        const auto& steps = script->steps;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Must be set before play(), since eventFrame() reads it there.
            nextJoins_ = i + 1 < steps.size() && steps[i + 1].sameFrame;
            if (finished() || !play(steps[i], script->name)) break;
        }
        // Reached after a failed step too, as the loop breaks rather than returns, so screenshots
        // already taken are still completed.
        if (screenshots.finish) screenshots.finish();
    } else {
        while (!finished()) frame();
    }
    return exitCode_;
}

void HeadlessRunner::writeExit(int code) {
    // Emitted while the sink is still attached; the other order would lose the line.
    engine_.trace().emit("exit", {{"code", code}});
    engine_.trace().setSink(nullptr);
}

}  // namespace host
