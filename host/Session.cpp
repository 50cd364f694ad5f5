#include "host/Session.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/Trace.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/TextureCache.h"
#include "game/grownups/GateKeeper.h"
#include "host/AppFactory.h"
#include "host/FatalSignals.h"
#include "host/QuietSoundLibrary.h"
#include "host/Screenshot.h"
#include "host/Services.h"

namespace host {

namespace {

// Decoded pictures and frames come and go a few megabytes at a time, scene after scene. With
// glibc's sliding threshold such blocks end up inside the heap, and what they leave behind
// stays with the process (RSS crept up over round trips through the scenes); mapped on their
// own they go back to the system when freed.
void keepBigBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace

Session::Session(const Options& options, RunMode mode)
    : options_(options),
      mode_(mode),
      engine_(std::make_unique<engine::Engine>(
          engine::EngineConfig{options.assetsDir, options.writableDir, mode == RunMode::Headless})) {
    keepBigBlocksOutOfTheHeap();
    // The trace keeps every line; the terminal shows a player what went wrong, no chatter.
    engine_->setLogEchoLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    // A window names its photos by the real date and time; headless runs keep the engine's
    // fixed clock, so that they repeat exactly.
    if (mode == RunMode::Windowed) engine_->setWallClock([] { return static_cast<std::int64_t>(std::time(nullptr)); });
}

Session::~Session() {
    if (engine_) {
        engine_->trace().setSink(nullptr);
        flushOnDeath_.reset();
        // The scenes go before the application object they may refer to.
        engine_->director().purge();
        engine_->director().setRenderer(nullptr);
    }
    runner_.reset();
    app_.reset();
    engine_.reset();
    offscreen_.reset();
    window_.reset();
    if (traceFile_ >= 0) ::close(traceFile_);
}

bool Session::openTrace() {
    if (options_.tracePath.empty()) return true;
    int fd = STDOUT_FILENO;
    if (options_.tracePath != "-") {
        traceFile_ = ::open(options_.tracePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (traceFile_ < 0) {
            std::fprintf(stderr, "fawncare: cannot write the trace %s\n", options_.tracePath.c_str());
            return false;
        }
        fd = traceFile_;
    }
    // Written a frame at a time (the runner flushes); a dying program writes what it holds.
    engine_->trace().setSinkDescriptor(fd);
    flushOnDeath_ = std::make_unique<FatalSignalFlush>(engine_->trace());
    return true;
}

bool Session::installServices() {
    ServiceSettings settings;
    settings.headless = mode_ == RunMode::Headless;
    // Empty means the build setting (the command line fills in the build settings itself).
    if (!options_.promoServer.empty()) settings.overrides.promoServer = options_.promoServer;
    if (!options_.privacyUrl.empty()) settings.overrides.privacyUrl = options_.privacyUrl;
    settings.overrides.scanning = options_.scanning;
    settings.overrides.scanInterval = options_.scanInterval;
    if (mode_ == RunMode::Windowed && !options_.verbose) silenceSoundLibraryMessages();
    std::string error;
    if (host::installServices(*engine_, settings, &error)) return true;
    std::fprintf(stderr, "fawncare: %s\n", error.c_str());
    return false;
}

bool Session::attachOffscreenRenderer() {
    offscreen_ = engine::SdlRenderer::createOffscreen(engine_->director());
    if (!offscreen_) {
        std::fprintf(stderr, "fawncare: cannot draw offscreen; screenshots and captures are off\n");
        return false;
    }
    renderer_ = offscreen_.get();
    engine_->director().setRenderer(renderer_);
    engine_->director().setDrawEveryFrame(false);
    return true;
}

void Session::attachWindow(std::unique_ptr<engine::SdlWindow> window) {
    window_ = std::move(window);
    renderer_ = &window_->renderer();
    engine_->director().setRenderer(renderer_);
    engine_->director().setDrawEveryFrame(true);
    engine_->textures().setDecodeAhead(true);  // a scene's pictures decode during its fade
}

bool Session::launch() {
    AppContext context{*engine_, options_.promoServer, options_.privacyUrl};
    if (const auto* config = engine_->findService<engine::AppConfig>()) {  // overrides applied
        context.promoServer = config->promoServer;
        context.privacyUrl = config->privacyUrl;
    }
    if (options_.parentalGate) game::GateKeeper::instance().setRunOverride(*options_.parentalGate);
    app_ = createApplication(context);
    HeadlessSettings settings;
    settings.maxSeconds = options_.maxSeconds;
    settings.screenshotDir = options_.screenshotDir;
    if (mode_ == RunMode::Windowed) {
        settings.defaultLimitSeconds.reset();  // until closed
        settings.scriptedDeliveries = false;
    }
    runner_ = std::make_unique<HeadlessRunner>(*engine_, *app_, settings);
    runner_->gateTaps = [] { return game::GateKeeper::instance().answerTaps(); };
    if (renderer_) screenshotWriter_ = std::make_unique<ScreenshotWriter>(*renderer_);
    runner_->screenshots = makeScreenshotHooks(screenshotWriter_.get());
    if (runner_->launch()) {
        // Where pictures decode ahead (a window), the first scene's have been decoding on the
        // workers since it was built; waiting for them here, before any frame, keeps that
        // work in the start-up instead of the first frame.
        if (engine_->textures().decodesAhead()) engine_->textures().finishDecoding();
        return true;
    }
    std::fprintf(stderr, "fawncare: the application could not start\n");
    return false;
}

int Session::finish(int code) {
    if (finished_) return code;
    finished_ = true;
    flushSettings(*engine_);
    if (screenshotWriter_) screenshotWriter_->finish();
    if (runner_) {
        runner_->writeExit(code);
    } else {
        engine_->trace().emit("exit", {{"code", code}});
        engine_->trace().setSink(nullptr);
    }
    flushOnDeath_.reset();
    engine_->director().purge();
    return code;
}

}  // namespace host
