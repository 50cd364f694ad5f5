// Every frame of the shipped playthrough drawn with the software renderer, timed and grouped
// by the moment of the game; BM_SceneFramesSoftware draws on the offscreen surface the
// headless program has, BM_SceneFramesWindow in a real window with the window's own renderer,
// each frame shown (see Target below). Moments: the last
// screenshot name of the script before the frame, so "18-wake-up-brushing" holds the frames
// from that screenshot to the next. Entry frames belong to the moment they start. The exit
// dialog is opened once on the selection screen. Prints median, p99 and max per moment, of
// the whole frame and of its drawing alone (the rest is the game's update: building a new
// scene, decoding its pictures), then the same per scene (the running scene after the
// frame; a moment of a few dozen frames has its slowest frame for p99, a scene hundreds).
// Goals: no frame over 8 ms, entry and overlay frames included; per scene a median under
// 1.3 ms and a p99 under 6 ms. Pictures still decoding are left out of a frame, as the
// window does, rather than waited for.
//
// With FAWNCARE_FRAME_HASHES=FILE it also writes each frame's moment and a hash of its pixels
// to FILE, one line a frame: two builds that draw alike write the same file, which shows a
// change to the renderer to leave every frame as it was.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <map>
#include <vector>

#include "bench/PlaythroughBench.h"
#include "engine/textures/TextureCache.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/SdlRenderer.h"

namespace {

namespace fs = std::filesystem;

// Milliseconds on the clock the figures are taken with: the wall clock, or with
// FAWNCARE_FRAME_CLOCK=cpu the game thread's own CPU time, which leaves out the time the
// thread was not running (a machine shared with other work preempts it) and the time it waited
// (for a worker's decode: the window never waits).
class FrameClock {
public:
    FrameClock() {
        const char* clock = std::getenv("FAWNCARE_FRAME_CLOCK");
        cpu_ = clock && std::string(clock) == "cpu";
    }
    double nowMs() const {
        timespec t{};
        clock_gettime(cpu_ ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
    const char* name() const { return cpu_ ? "the game thread's CPU time" : "wall time"; }

private:
    bool cpu_ = false;
};
const FrameClock& frameClock() {
    static const FrameClock clock;
    return clock;
}

std::string benchScript() {
    std::ifstream in(host::defaultAssetsDir().parent_path() / "scripts" / "playthrough.txt");
    std::ostringstream script;
    for (std::string line; std::getline(in, line);) {
        script << line << '\n';
        if (line.rfind("screenshot 10-selection", 0) == 0)
            script << "wait 0.5\nkey back\nwait 1.5\nscreenshot 10b-exit-dialog.png\nwait 1.0\n"
                      "tap-node text/no\nwait 1.5\nscreenshot 10c-selection-again.png\n";
    }
    return script.str();
}

// Times the renderer's part of each frame; the game's photo reads its frame through it.
class TimedRenderer final : public engine::FrameRenderer, public engine::FrameSource {
public:
    explicit TimedRenderer(engine::SdlRenderer& inner) : inner_(inner) {}
    void drawFrame() override {
        const double t0 = frameClock().nowMs();
        inner_.drawFrame();
        drawMs += frameClock().nowMs() - t0;
    }
    bool readFrame(engine::Image& out) override { return inner_.readFrame(out); }
    double drawMs = 0;

private:
    engine::SdlRenderer& inner_;
};

struct Times {
    std::vector<double> frame, draw;
};

// The running scene's name as the trace gives it.
std::string sceneName(const engine::Scene* scene) {
    if (!scene) return "(none)";
    if (!scene->getName().empty()) return scene->getName();
    for (const engine::Node* child : scene->getChildren())
        if (!child->getName().empty()) return child->getName();
    return "Scene";
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// Where the frames are drawn: the offscreen surface the headless program draws on, or a real
// window with its own software renderer (no surface of ours: SDL's blitter into the window's
// surface), each frame shown (present) within its time. The window is on $DISPLAY (Xvfb, as
// bench/window_cost.sh starts one), or without a display on SDL's offscreen video driver.
enum class Target { Offscreen, Window };

std::unique_ptr<host::Session> startOn(Target target, const fs::path& writable, std::string& why) {
    if (target == Target::Offscreen) return bench::startGame(writable, true, true);
    auto session = std::make_unique<host::Session>(bench::benchOptions(writable), host::RunMode::Headless);
    session->engine().setLogEcho(nullptr);
    engine::WindowOptions options;
    options.renderer = engine::RendererChoice::Software;
    if (!std::getenv("DISPLAY")) options.videoDriver = "offscreen";
    auto window = engine::SdlWindow::open(session->engine().director(), options, &why);
    if (!window) return nullptr;
    session->attachWindow(std::move(window));
    if (!session->installServices() || !session->launch()) return nullptr;
    return session;
}

void sceneFrames(benchmark::State& state, Target target) {
    host::ScriptParseResult parsed = host::parseScript(benchScript(), "scene frames bench");
    if (!parsed.script) {
        state.SkipWithError(parsed.message().c_str());
        return;
    }
    const fs::path writable = fs::temp_directory_path() / "fawncare-bench-frames";
    std::error_code ec;
    std::map<std::string, Times> byMoment, byScene;
    std::vector<std::string> order, sceneOrder;
    for (auto _ : state) {
        fs::remove_all(writable, ec);
        std::string why;
        const std::unique_ptr<host::Session> game = startOn(target, writable, why);
        if (!game) {
            state.SkipWithError(("the game did not start " + why).c_str());
            break;
        }
        host::Session& session = *game;
        engine::Director& director = session.engine().director();
        director.setDrawEveryFrame(true);
        TimedRenderer timed(*session.renderer());
        director.setRenderer(&timed);
        host::HeadlessRunner& runner = session.runner();
        std::string moment = "00-launch";
        runner.screenshots.save = [&](const std::string& path, const std::string&) {
            moment = fs::path(path).stem().string();
            return true;
        };
        runner.frameHook = [&] {
            timed.drawMs = 0;
            const double t0 = frameClock().nowMs();
            runner.headlessFrame();
            if (session.window()) session.window()->present();
            const double ms = frameClock().nowMs() - t0;
            Times& t = byMoment[moment];
            if (t.frame.empty() && std::find(order.begin(), order.end(), moment) == order.end())
                order.push_back(moment);
            t.frame.push_back(ms);
            t.draw.push_back(timed.drawMs);
            const std::string scene = sceneName(director.getRunningScene());
            if (std::find(sceneOrder.begin(), sceneOrder.end(), scene) == sceneOrder.end()) sceneOrder.push_back(scene);
            byScene[scene].frame.push_back(ms);
            byScene[scene].draw.push_back(timed.drawMs);
        };
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> hashes(nullptr, &std::fclose);
        if (const char* file = std::getenv("FAWNCARE_FRAME_HASHES")) hashes.reset(std::fopen(file, "w"));
        // As the window draws: a picture still decoding is left out of the frames until it is
        // ready. (Hashed frames wait for every picture, so that two runs draw alike.)
        if (!hashes) session.renderer()->setWaitsForPictures(false);
        if (hashes) {
            const auto inner = runner.frameHook;
            runner.frameHook = [&, inner] {
                inner();
                engine::Image image;
                if (!session.renderer()->readFrame(image)) return;
                std::uint64_t h = 1469598103934665603ull;  // FNV-1a
                for (const std::uint8_t b : image.rgba) h = (h ^ b) * 1099511628211ull;
                std::fprintf(hashes.get(), "%s %016llx\n", moment.c_str(), static_cast<unsigned long long>(h));
            };
        }
        const int code = runner.run(&*parsed.script);
        director.setRenderer(session.renderer());
        session.finish(code);
        if (code != 0) state.SkipWithError("the playthrough failed");
    }
    // One table: per moment, then per scene; `worst` gets the worst figures of the table.
    auto table = [&](const char* heading, const std::vector<std::string>& keys, std::map<std::string, Times>& times,
                     double (&worst)[2][3]) {
        std::printf("\n%-30s %6s | %21s | %21s | %s\n", "", "", "whole frame (ms)", "drawing alone (ms)",
                    "slowest frame");
        std::printf("%-30s %6s | %6s %6s %7s | %6s %6s %7s | %s\n", heading, "frames", "median", "p99", "max",
                    "median", "p99", "max", "drawing it");
        for (const auto& m : keys) {
            const Times& t = times[m];
            double f[2][3];
            for (int k = 0; k < 2; ++k) {
                const std::vector<double>& v = k == 0 ? t.frame : t.draw;
                f[k][0] = percentile(v, 0.5);
                f[k][1] = percentile(v, 0.99);
                f[k][2] = *std::max_element(v.begin(), v.end());
                for (int j = 0; j < 3; ++j) worst[k][j] = std::max(worst[k][j], f[k][j]);
            }
            const std::size_t slowest =
                static_cast<std::size_t>(std::max_element(t.frame.begin(), t.frame.end()) - t.frame.begin());
            std::printf("%-30s %6zu | %6.2f %6.2f %7.2f | %6.2f %6.2f %7.2f | %6.2f\n", m.c_str(), t.frame.size(),
                        f[0][0], f[0][1], f[0][2], f[1][0], f[1][1], f[1][2], t.draw[slowest]);
        }
    };
    double worst[2][3] = {}, sceneWorst[2][3] = {};
    std::printf("\nframe times on %s\n", frameClock().name());
    table("moment (frames after)", order, byMoment, worst);
    table("scene", sceneOrder, byScene, sceneWorst);
    state.counters["scene_worst_median_ms"] = sceneWorst[0][0];
    state.counters["scene_worst_p99_ms"] = sceneWorst[0][1];
    state.counters["scene_worst_max_ms"] = sceneWorst[0][2];
    state.counters["worst_median_ms"] = worst[0][0];
    state.counters["worst_p99_ms"] = worst[0][1];
    state.counters["worst_max_ms"] = worst[0][2];
    state.counters["draw_worst_median_ms"] = worst[1][0];
    state.counters["draw_worst_p99_ms"] = worst[1][1];
    state.counters["draw_worst_max_ms"] = worst[1][2];
    fs::remove_all(writable, ec);
}

}  // namespace

void BM_SceneFramesSoftware(benchmark::State& state) { sceneFrames(state, Target::Offscreen); }
void BM_SceneFramesWindow(benchmark::State& state) { sceneFrames(state, Target::Window); }

BENCHMARK(BM_SceneFramesSoftware)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SceneFramesWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
