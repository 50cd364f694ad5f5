// The eating activity played headless on the real game: the steps of its playthrough
// (scripts/playthrough-eating.txt) from house 3 to the level-up menu and its replay, after a
// short way through the menus, without its screenshots. Reported as game seconds per real
// second (x_real_time). Goals: at least 300 without drawing; at least 20 with a screenshot
// every 2 s of game time. BM_EatingBusiestFrame draws, with the software renderer at 960 x 640,
// the activity's busiest moment: the level-up menu with its hearts and stars over the table,
// the success burst still going.
// No promotion server runs: the feeds fail at once and the overlays show their own art.

#include "bench/PlaythroughBench.h"

namespace {

// The way in and the activity's steps from house 3; with `untilShot`, only up to that screenshot.
std::string benchScript(const std::string& untilShot = "") {
    return bench::kToTheSelection +
           bench::scriptSteps("playthrough-eating.txt", "tap-node house3", untilShot.empty() ? "" : "screenshot " + untilShot);
}

void playEating(benchmark::State& state, bool screenshots) {
    const auto script = bench::parsed(state, benchScript(), "eating bench");
    if (script) bench::playTimed(state, {.steps = &*script, .screenshots = screenshots, .writableName = "fawncare-bench-eating"});
}

void BM_EatingPlaythroughNoDrawing(benchmark::State& state) { playEating(state, false); }
void BM_EatingPlaythroughScreenshotEvery2s(benchmark::State& state) { playEating(state, true); }

void BM_EatingBusiestFrame(benchmark::State& state) {
    const auto script = bench::parsed(state, benchScript("24-eating-level-up"), "eating bench");
    if (!script) return;
    const bench::ScratchDir writable("fawncare-bench-eating-frame");
    const auto session = bench::playTo(state, writable.path, *script, "the level-up menu");
    if (!session) return;
    engine::Director& director = session->engine().director();
    for (auto _ : state) director.drawNow();
    session->finish(0);
}

}  // namespace

BENCHMARK(BM_EatingPlaythroughNoDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_EatingPlaythroughScreenshotEvery2s)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_EatingBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
