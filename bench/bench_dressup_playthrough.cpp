// The dress-up activity on the real game. BM_DressUpPlaythroughNoDrawing plays the steps of
// scripts/playthrough-dressup.txt from house 4 to home, after an untimed short way through the
// menus, headless without its screenshots, reported as game seconds per real second
// (x_real_time; goal: at least 300). BM_DressUpFromLaunchNoDrawing times the way in as well. BM_DressUpFrameAllWorn plays on until the fawn wears one thing of
// every category, then times single frames (update and draw at 960 x 640 with SDL's software
// renderer) of that dressed scene: the breathing fawn, the button loop, the grid's board.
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
#include "engine/render/SdlRenderer.h"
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

// The activity's steps from house 4 to home; with `untilAllWorn`, only up to the fawn wearing
// all five.
std::string activityScript(bool untilAllWorn) {
    std::ifstream in(host::defaultAssetsDir().parent_path() / "scripts" / "playthrough-dressup.txt");
    std::ostringstream script;
    bool inActivity = false;
    for (std::string line; std::getline(in, line);) {
        inActivity = inActivity || line.rfind("tap-node house4", 0) == 0;
        if (untilAllWorn && line.rfind("screenshot 11-", 0) == 0) break;
        if (inActivity && line.rfind("screenshot", 0) != 0) script << line << '\n';
    }
    if (untilAllWorn) script << "wait 2.0\n";  // the sparkle has faded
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

// `timeTheWayIn`: also time the launch and the way to the selection screen (the fixed cost
// of every run: every scene decodes its pictures when it is built).
void playDressUp(benchmark::State& state, bool timeTheWayIn) {
    host::ScriptParseResult wayIn = host::parseScript(kToTheSelection, "dress-up bench: the way in");
    host::ScriptParseResult activity = host::parseScript(activityScript(false), "dress-up bench");
    if (!wayIn.script || !activity.script) {
        state.SkipWithError("the bench's scripts do not parse");
        return;
    }
    const fs::path writable = fs::temp_directory_path() / "fawncare-bench-dressup";
    std::error_code ec;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(writable, ec);
        if (timeTheWayIn) state.ResumeTiming();
        host::Session session(options(writable), host::RunMode::Headless);
        session.engine().setLogEcho(nullptr);
        if (!session.installServices() || !session.launch()) {
            state.SkipWithError("the game did not start");
            break;
        }
        engine::Director& director = session.engine().director();
        int code = session.runner().run(&*wayIn.script);
        const std::uint64_t atTheSelection = director.getFrameCount();
        if (!timeTheWayIn) state.ResumeTiming();
        if (code == 0) code = session.runner().run(&*activity.script);
        const std::uint64_t timedFrames = timeTheWayIn ? director.getFrameCount() : director.getFrameCount() - atTheSelection;
        gameSeconds += static_cast<double>(timedFrames) / 30.0;
        state.PauseTiming();
        session.finish(code);
        if (code != 0) state.SkipWithError("the playthrough failed");
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    fs::remove_all(writable, ec);
}

void BM_DressUpPlaythroughNoDrawing(benchmark::State& state) { playDressUp(state, false); }
void BM_DressUpFromLaunchNoDrawing(benchmark::State& state) { playDressUp(state, true); }

void BM_DressUpFrameAllWorn(benchmark::State& state) {
    host::ScriptParseResult parsed = host::parseScript(std::string(kToTheSelection) + activityScript(true), "dress-up frame bench");
    if (!parsed.script) {
        state.SkipWithError(parsed.message().c_str());
        return;
    }
    const fs::path writable = fs::temp_directory_path() / "fawncare-bench-dressup-frame";
    std::error_code ec;
    fs::remove_all(writable, ec);
    host::Session session(options(writable), host::RunMode::Headless);
    session.engine().setLogEcho(nullptr);
    if (!session.installServices() || !session.attachOffscreenRenderer() || !session.launch()) {
        state.SkipWithError("the game did not start with an offscreen renderer");
        return;
    }
    host::HeadlessRunner& runner = session.runner();
    if (runner.run(&*parsed.script) != 0) {
        state.SkipWithError("the way to the dressed fawn failed");
        return;
    }
    engine::SdlRenderer* renderer = session.renderer();
    const std::uint64_t drawnBefore = renderer->framesDrawn();
    for (auto _ : state) {
        runner.headlessFrame();
        renderer->drawFrame();
    }
    if (renderer->framesDrawn() - drawnBefore != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("frames were not drawn");
    session.finish(0);
    fs::remove_all(writable, ec);
}

}  // namespace

BENCHMARK(BM_DressUpPlaythroughNoDrawing)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DressUpFromLaunchNoDrawing)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DressUpFrameAllWorn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
