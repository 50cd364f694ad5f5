// The treatment activity played headless on the real game: the steps of
// scripts/playthrough-treatment.txt from the launch through house 2 to the level-up menu and
// its replay, without its screenshots. Reported as game seconds per real second
// (x_real_time). Goals: at least 300 without drawing; at least 20 with a screenshot every 2 s
// of game time. BM_TreatmentBusiestFrameSoftware plays up to the busiest moment (the x-ray
// panel over the whole scene, the last bone's success burst in full flow) and then times one
// frame drawn there by SDL's software renderer, offscreen at 960 x 640.
// No promotion server runs: the feeds fail at once and the overlays show their own art.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "host/CommandLine.h"
#include "host/HeadlessRunner.h"
#include "host/Script.h"
#include "host/Session.h"

namespace {

namespace fs = std::filesystem;

// The script without its screenshots; with `upTo`, only up to (not including) that line.
std::string benchScript(const std::string& upTo = "") {
    std::ifstream in(host::defaultAssetsDir().parent_path() / "scripts" / "playthrough-treatment.txt");
    std::ostringstream script;
    for (std::string line; std::getline(in, line);) {
        if (!upTo.empty() && line.rfind(upTo, 0) == 0) break;
        if (line.rfind("screenshot", 0) != 0) script << line << '\n';
    }
    return script.str();
}

struct Run {
    explicit Run(const fs::path& writable, bool drawing) {
        host::Options o;
        o.headless = true;
        o.assetsDir = host::defaultAssetsDir();
        o.writableDir = writable;
        o.promoServer = "http://127.0.0.1:9";
        o.privacyUrl = "http://127.0.0.1:9/privacy-mobile.html";
        session = std::make_unique<host::Session>(o, host::RunMode::Headless);
        session->engine().setLogEcho(nullptr);
        started = session->installServices() && (!drawing || session->attachOffscreenRenderer()) && session->launch();
    }
    std::unique_ptr<host::Session> session;
    bool started = false;
};

void playTreatment(benchmark::State& state, bool screenshots) {
    host::ScriptParseResult parsed = host::parseScript(benchScript(), "treatment bench");
    if (!parsed.script) {
        state.SkipWithError(parsed.message().c_str());
        return;
    }
    const fs::path writable = fs::temp_directory_path() / "fawncare-bench-treatment";
    const fs::path shot = writable / "shot.png";
    std::error_code ec;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(writable, ec);
        state.ResumeTiming();
        Run run(writable, screenshots);
        if (!run.started) {
            state.SkipWithError("the game did not start");
            break;
        }
        host::HeadlessRunner& runner = run.session->runner();
        engine::Director& director = run.session->engine().director();
        if (screenshots) {
            runner.frameHook = [&] {
                runner.headlessFrame();
                if (director.getFrameCount() % 60 == 0) runner.screenshotHook(shot.string());
            };
        }
        const int code = runner.run(&*parsed.script);
        gameSeconds += static_cast<double>(director.getFrameCount()) / 30.0;
        state.PauseTiming();
        run.session->finish(code);
        if (code != 0) state.SkipWithError("the playthrough failed");
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    fs::remove_all(writable, ec);
}

void BM_TreatmentPlaythroughNoDrawing(benchmark::State& state) { playTreatment(state, false); }
void BM_TreatmentPlaythroughScreenshotEvery2s(benchmark::State& state) { playTreatment(state, true); }

void BM_TreatmentBusiestFrameSoftware(benchmark::State& state) {
    // 1.5 s after the last bone's drop: the x-ray panel and its dimmer over everything, the
    // burst and the trail alive, every character breathing.
    host::ScriptParseResult parsed =
        host::parseScript(benchScript("screenshot treatment-12-bones-joined.png"), "treatment busiest frame");
    if (!parsed.script) {
        state.SkipWithError(parsed.message().c_str());
        return;
    }
    const fs::path writable = fs::temp_directory_path() / "fawncare-bench-treatment-frame";
    std::error_code ec;
    fs::remove_all(writable, ec);
    Run run(writable, true);
    if (!run.started || run.session->runner().run(&*parsed.script) != 0) {
        state.SkipWithError("the game did not reach the x-ray");
        return;
    }
    engine::Director& director = run.session->engine().director();
    for (auto _ : state) director.drawNow();
    run.session->finish(0);
    fs::remove_all(writable, ec);
}

}  // namespace

BENCHMARK(BM_TreatmentPlaythroughNoDrawing)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_TreatmentPlaythroughScreenshotEvery2s)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_TreatmentBusiestFrameSoftware)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
