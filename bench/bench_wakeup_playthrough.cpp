// The wake-up activity played headless on the real game: the shipped playthrough's steps
// from house 1 to the level-up menu and its replay, after a short way through the menus,
// without its screenshots. Reported as game seconds per real second (x_real_time). Goals:
// at least 300 without drawing; at least 20 with a screenshot every 2 s of game time.
// No promotion server runs: the feeds fail at once and the overlays show their own art.

#include "bench/PlaythroughBench.h"

namespace {

void playWakeUp(benchmark::State& state, bool screenshots) {
    const auto script = bench::parsed(
        state, bench::kToTheSelection + bench::scriptSteps("playthrough-wakeup.txt", "tap-node house1"), "wake-up bench");
    if (script) bench::playTimed(state, {.steps = &*script, .screenshots = screenshots, .writableName = "fawncare-bench-wakeup"});
}

void BM_WakeUpPlaythroughNoDrawing(benchmark::State& state) { playWakeUp(state, false); }
void BM_WakeUpPlaythroughScreenshotEvery2s(benchmark::State& state) { playWakeUp(state, true); }

}  // namespace

BENCHMARK(BM_WakeUpPlaythroughNoDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WakeUpPlaythroughScreenshotEvery2s)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

BENCHMARK_MAIN();
