// The eating activity played headless on the real game: the steps of its playthrough
// (scripts/playthrough-eating.txt) from house 3 to the level-up menu and its replay, after a
// short way through the menus, without its screenshots. Reported as game seconds per real
// second (x_real_time). Goals: at least 300 without drawing; at least 20 with a screenshot
// every 2 s of game time. BM_EatingBusiestFrame draws, with the software renderer at 960 x 640,
// the activity's busiest moment: the level-up menu with its hearts and stars over the table,
// the success burst still going.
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

constexpr const char* kToTheSelection =
    "at 4.7\n"
    "tap 891.96 74.31\n"  // the cookie notice's OK
    "wait 1.0\n"
    "tap-node playBtn\n"
    "wait 2.5\n"
    "tap-node BigBannerland/cross\n"
    "wait 3.0\n";

// The activity's steps from house 3; with `untilShot`, only up to that screenshot.
std::string benchScript(const std::string& untilShot = "") {
    std::ifstream in(host::defaultAssetsDir().parent_path() / "scripts" / "playthrough-eating.txt");
    std::ostringstream script;
    script << kToTheSelection;
    bool inActivity = false;
    for (std::string line; std::getline(in, line);) {
        if (!untilShot.empty() && line.rfind("screenshot " + untilShot, 0) == 0) break;
        inActivity = inActivity || line.rfind("tap-node house3", 0) == 0;
        if (inActivity && line.rfind("screenshot", 0) != 0) script << line << '\n';
    }
    return script.str();
}

host::Options options(const fs::path& writable) {
    host::Options o;
    o.headless = true;
    o.assetsDir = host::defaultAssetsDir();
    o.writableDir = writable;
    o.promoServer = "http://127.0.0.1:9";
    o.privacyUrl = "http://127.0.0.1:9/privacy-mobile.html";
    return o;
}

void playEating(benchmark::State& state, bool screenshots) {
    host::ScriptParseResult parsed = host::parseScript(benchScript(), "eating bench");
    if (!parsed.script) {
        state.SkipWithError(parsed.message().c_str());
        return;
    }
    const fs::path writable = fs::temp_directory_path() / "fawncare-bench-eating";
    const fs::path shot = writable / "shot.png";
    std::error_code ec;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(writable, ec);
        state.ResumeTiming();
        host::Session session(options(writable), host::RunMode::Headless);
        session.engine().setLogEcho(nullptr);
        if (!session.installServices() || (screenshots && !session.attachOffscreenRenderer()) || !session.launch()) {
            state.SkipWithError("the game did not start");
            break;
        }
        host::HeadlessRunner& runner = session.runner();
        engine::Director& director = session.engine().director();
        if (screenshots) {
            runner.frameHook = [&] {
                runner.headlessFrame();
                if (director.getFrameCount() % 60 == 0) runner.screenshotHook(shot.string());
            };
        }
        const int code = runner.run(&*parsed.script);
        gameSeconds += static_cast<double>(director.getFrameCount()) / 30.0;
        state.PauseTiming();
        session.finish(code);
        if (code != 0) state.SkipWithError("the playthrough failed");
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    fs::remove_all(writable, ec);
}

void BM_EatingPlaythroughNoDrawing(benchmark::State& state) { playEating(state, false); }
void BM_EatingPlaythroughScreenshotEvery2s(benchmark::State& state) { playEating(state, true); }

void BM_EatingBusiestFrame(benchmark::State& state) {
    host::ScriptParseResult parsed = host::parseScript(benchScript("24-eating-level-up"), "eating bench");
    if (!parsed.script) {
        state.SkipWithError(parsed.message().c_str());
        return;
    }
    const fs::path writable = fs::temp_directory_path() / "fawncare-bench-eating-frame";
    std::error_code ec;
    fs::remove_all(writable, ec);
    {
        host::Session session(options(writable), host::RunMode::Headless);
        session.engine().setLogEcho(nullptr);
        if (!session.installServices() || !session.attachOffscreenRenderer() || !session.launch()) {
            state.SkipWithError("the game did not start");
            return;
        }
        if (session.runner().run(&*parsed.script) != 0) {
            state.SkipWithError("the playthrough failed");
            return;
        }
        engine::Director& director = session.engine().director();
        for (auto _ : state) director.drawNow();
        session.finish(0);
    }
    fs::remove_all(writable, ec);
}

}  // namespace

BENCHMARK(BM_EatingPlaythroughNoDrawing)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_EatingPlaythroughScreenshotEvery2s)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_EatingBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
