#pragma once
// The headless loop: a virtual clock where every frame is one Director::mainLoop() of 1/30 s,
// run as fast as the CPU allows, fed by a script. Before each frame it waits (in real time,
// up to a limit) while any engine service has asynchronous work in flight, so completions
// land on the same frame in every run and the trace is the same byte for byte.
// A windowed run plays its script through the same runner with the window's paced frame in
// place of the headless one (frameHook).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"
#include "host/HeldCompletions.h"
#include "host/Script.h"

namespace engine {
class Application;
class Engine;
class InputSink;
}  // namespace engine

namespace host {

struct HeadlessSettings {
    std::optional<double> maxSeconds;     // stop at this game time; none = no limit
    // Without a script and without maxSeconds; none: until the game ends or quit (window).
    std::optional<double> defaultLimitSeconds = 600.0;
    std::chrono::milliseconds pendingWorkTimeout{60000};  // real time per frame
    std::filesystem::path screenshotDir = ".";
    // The script's hold-completions and deliver take effect; a window, which cannot wait
    // for the network, delivers as work finishes and ignores them.
    bool scriptedDeliveries = true;
};

// `screenshot FILE`: `save` draws the frame and saves it (true when the frame was drawn; should
// the file fail later, `failureNote` is printed); `finish` waits for every file to be written.
struct ScreenshotHooks {
    std::function<bool(const std::string& path, const std::string& failureNote)> save;
    std::function<void()> finish;
};

class HeadlessRunner {
public:
    // Exit codes of the automation contract.
    static constexpr int kExitOk = 0;
    static constexpr int kExitCannotStart = 1;
    static constexpr int kExitBadScript = 2;

    HeadlessRunner(engine::Engine& engine, engine::Application& app, HeadlessSettings settings = {});
    ~HeadlessRunner();  // takes its delivery gate away from the services
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Draws the current frame and saves it as PNG at the given path; filled in where a
    // renderer exists. Without one, screenshot steps are reported and skipped. `finish` is
    // called when a script has been played.
    ScreenshotHooks screenshots;
    // Runs one frame in place of the headless one (the window's: paced, input, present).
    std::function<void()> frameHook;
    // Where the script's touches and keys go; null: straight to Director::postInput. A
    // window sends them the way of its own input, so a recording takes them in too.
    engine::InputSink* inputSink = nullptr;
    // Where to tap the grown-ups' gate showing now to answer it (`answer-gate`): the keys of
    // its answer and the tick, in design space; nullopt: no gate asks a question.
    std::function<std::optional<std::vector<engine::Vec2>>()> gateTaps;

    // Calls the application's launch handler; false when the app cannot start.
    bool launch();
    // Plays the script (or, without one, runs until the game ends or the limit) and returns
    // the exit code. Does not write the trace's exit line: see writeExit.
    int run(const Script* script);
    // Writes {"ev":"exit","code":N} and detaches the trace sink, so nothing of the teardown
    // follows the exit line.
    void writeExit(int code);

    // One frame: frameHook, or headlessFrame().
    void frame();
    // Waits for pending service work, then Director::mainLoop(): the headless frame, for a
    // frameHook that adds to it.
    void headlessFrame();
    // Ends the run after the current frame or step (the window was closed).
    void requestQuit() { quit_ = true; }
    bool finished() const;  // quit, the director has ended, or the time limit is reached
    engine::Vec2 currentPoint() const { return current_; }

private:
    // False when the run must end at this step (quit, the end, or an error in `exitCode_`).
    bool play(const ScriptStep& step, const std::string& scriptName);
    // The frame an event step was queued for, unless the next step joins it (`and`).
    void eventFrame();
    // One touch event of the script in a frame of its own.
    void sendTouch(engine::TouchPhase phase, engine::Vec2 point);
    void runFrames(std::uint64_t count);
    void waitForPendingWork();
    void flushTrace(std::chrono::steady_clock::time_point now);
    std::uint64_t frameLimit() const;

    engine::Engine& engine_;
    engine::Application& app_;
    HeadlessSettings settings_;
    engine::Vec2 current_;
    std::optional<std::uint64_t> limit_;  // frame number at which the run stops
    bool quit_ = false;
    int exitCode_ = kExitOk;
    bool warnedScreenshots_ = false;
    bool nextJoins_ = false;  // the step after the one being played is an `and` event
    std::unique_ptr<HeldCompletions> held_;  // from the script's hold-completions on
    static constexpr std::size_t kTraceBatchBytes = 64 * 1024;
    static constexpr std::chrono::milliseconds kTraceBatchAge{10};
    std::chrono::steady_clock::time_point lastTraceFlush_ = std::chrono::steady_clock::now();
};

}  // namespace host
