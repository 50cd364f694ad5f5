#include "host/Windowed.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/capture/ScreenCapture.h"
#include "engine/core/DeliveryGate.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/SdlRenderer.h"
#include "host/CommandLine.h"
#include "host/FirstFrameNote.h"
#include "host/HeldCompletions.h"
#include "host/ScriptRecorder.h"
#include "host/Session.h"
#include "host/WindowInput.h"

namespace host {

namespace {

// Keeps frames one interval of real time apart. The host reads the clock; the engine never
// does. After a stall (a slow load, a dragged window) it starts counting afresh instead of
// racing to catch up.
class FramePacer {
public:
    explicit FramePacer(double intervalSeconds) : intervalMs_(intervalSeconds * 1000.0) {}

    void waitForNextFrame() {
        const double now = static_cast<double>(SDL_GetTicks64());
        // Zero means no frame has been timed yet. At 16 ms a frame, being more than 64 ms late
        // restarts the schedule from now; after a smaller delay the next frames skip their wait
        // until they are back on time.
        if (next_ == 0.0 || now > next_ + 4.0 * intervalMs_) next_ = now;
        // The cast drops the fraction, so a wait of 16.67 ms becomes 16, but next_ keeps it and
        // the error does not add up.
        if (now < next_) SDL_Delay(static_cast<Uint32>(next_ - now));
        next_ += intervalMs_;
        countFrame();
    }
    double fps() const { return fps_; }

private:
    // Averages over at least one second: 61 frames in 1016 ms give about 60.04. Until the first
    // second has passed, fps_ stays 0.
    void countFrame() {
        const Uint64 now = SDL_GetTicks64();
        if (windowStart_ == 0) windowStart_ = now;
        ++framesInWindow_;
        if (now - windowStart_ >= 1000) {
            fps_ = 1000.0 * framesInWindow_ / static_cast<double>(now - windowStart_);
            windowStart_ = now;
            framesInWindow_ = 0;
        }
    }

    double intervalMs_;
    double next_ = 0.0;
    Uint64 windowStart_ = 0;
    int framesInWindow_ = 0;
    double fps_ = 0.0;
};

// Delivers every completion as it arrives, as a window must, and notes its frame.
class RecordedDeliveries : public engine::DeliveryGate {
public:
    RecordedDeliveries(engine::Director& director, ScriptRecorder& recorder) : director_(director), recorder_(recorder) {}
    bool admit(std::string_view kind, std::uint64_t ordinal) override {
        recorder_.delivered(director_.getFrameCount(), kind, ordinal);
        return true;
    }

private:
    engine::Director& director_;
    ScriptRecorder& recorder_;
};

// Puts a gate in front of the services for its lifetime.
class GateInstalled {
public:
    GateInstalled(engine::Engine& engine, engine::DeliveryGate* gate) : engine_(engine) { setDeliveryGate(engine, gate); }
    ~GateInstalled() { setDeliveryGate(engine_, nullptr); }
    GateInstalled(const GateInstalled&) = delete;
    GateInstalled& operator=(const GateInstalled&) = delete;

private:
    engine::Engine& engine_;
};

// Wayland is reached only through WAYLAND_DISPLAY or a socket in XDG_RUNTIME_DIR; without
// either SDL's look at it can only fail, and its library says so on the terminal twice.
std::string videoDriverToUse() {
    if (std::getenv("SDL_VIDEODRIVER")) return {};  // as asked
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) return {};
    std::error_code ec;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && std::filesystem::is_directory(runtime, ec)) return {};
    return "x11";
}

}  // namespace

int runWindowed(const Options& options, const Script* script) {
    Session session(options, RunMode::Windowed);
    engine::Director& director = session.engine().director();
    std::string why;
    engine::WindowOptions windowOptions;
    windowOptions.renderer = options.renderer;
    windowOptions.videoDriver = videoDriverToUse();
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(director, windowOptions, &why);
    if (!window) {
        std::fprintf(stderr, "fawncare: no display to open the window on (%s); try --headless\n", why.c_str());
        return HeadlessRunner::kExitCannotStart;
    }
    engine::SdlWindow& win = *window;
    session.attachWindow(std::move(window));
    if (!session.openTrace()) return HeadlessRunner::kExitCannotStart;
    if (!session.installServices()) return session.finish(HeadlessRunner::kExitBadScript);
    // No frame of the window waits for the game's photo to be written.
    if (auto* capture = session.engine().findService<engine::ScreenCapture>())
        capture->setDelivery(engine::ScreenCapture::Delivery::WhenWritten);
    if (!session.launch()) return session.finish(HeadlessRunner::kExitCannotStart);

    ScriptRecorder recorder(director.getAnimationInterval());
    const bool recording = !options.recordPath.empty();
    WindowInput input(session.engine(), session.app(), recording ? &recorder : nullptr);
    RecordedDeliveries deliveries(director, recorder);
    GateInstalled gate(session.engine(), recording ? &deliveries : nullptr);
    FramePacer pacer(director.getAnimationInterval());
    HeadlessRunner& runner = session.runner();
    runner.inputSink = &input;
    // For bench/window_cost.sh: when the first frame has been shown, the wall clock goes to
    // this file, to be set against the moment the program was started.
    const char* firstFrame = firstFrameFile();
    runner.frameHook = [&] {
        pacer.waitForNextFrame();
        win.pollEvents(input);
        if (input.quitRequested()) {
            runner.requestQuit();
            return;
        }
        director.mainLoop();
        win.renderer().setMeasuredFps(pacer.fps());
        win.present();
        if (firstFrame) {
            noteFirstFrame(firstFrame);
            firstFrame = nullptr;
        }
    };

    const int code = runner.run(script);
    if (recording) {
        recorder.finish(director.getFrameCount());
        if (!recorder.save(options.recordPath))
            std::fprintf(stderr, "fawncare: cannot write the recording %s\n", options.recordPath.c_str());
    }
    return session.finish(code);
}

}  // namespace host
