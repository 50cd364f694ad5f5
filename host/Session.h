#pragma once
// One run of the program, headless or windowed: the engine, its services, the trace, the
// application and the runner that plays the script; and the one orderly end every run goes
// through (settings flushed, the trace's exit line last, the scenes before the application,
// the renderers after the engine's pictures are no longer drawn).

#include <memory>
#include <string>

#include "host/CommandLine.h"
#include "host/HeadlessRunner.h"

namespace engine {
class Application;
class Engine;
class SdlRenderer;
class SdlWindow;
}  // namespace engine

namespace host {

enum class RunMode { Headless, Windowed };

class FatalSignalFlush;
class ScreenshotWriter;

class Session {
public:
    // Creates the engine (the writable folder with it); nothing else runs yet.
    Session(const Options& options, RunMode mode);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::Engine& engine() { return *engine_; }
    RunMode mode() const { return mode_; }

    // The steps of a start, in this order; each false means exit code 1 (or 2 for a refused
    // override), with the message already on standard error.
    bool openTrace();  // the options' trace: none, "-" (standard output) or a file, replaced
    bool installServices();
    // Headless: an offscreen renderer as the director's, drawing only when asked.
    bool attachOffscreenRenderer();
    // Windowed: the window's renderer draws every frame; the session keeps the window.
    void attachWindow(std::unique_ptr<engine::SdlWindow> window);
    // Creates the application and the runner, and calls the application's launch handler.
    bool launch();

    engine::Application& app() { return *app_; }
    HeadlessRunner& runner() { return *runner_; }
    engine::SdlRenderer* renderer() const { return renderer_; }
    engine::SdlWindow* window() const { return window_.get(); }

    // The end of a run: settings flushed, then the exit line. Returns `code`.
    int finish(int code);

private:
    Options options_;
    RunMode mode_;
    int traceFile_ = -1;  // a trace file of ours (not standard output)
    std::unique_ptr<FatalSignalFlush> flushOnDeath_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::SdlRenderer> offscreen_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<HeadlessRunner> runner_;
    engine::SdlRenderer* renderer_ = nullptr;  // the director's: offscreen_ or the window's
    std::unique_ptr<ScreenshotWriter> screenshotWriter_;  // last: gone before what it draws with
    bool finished_ = false;
};

}  // namespace host
