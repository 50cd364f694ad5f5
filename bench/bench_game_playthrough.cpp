// The whole shipped playthrough (scripts/playthrough.txt: launch, menus and panels, the four
// activities, home) played headless on the real game without its screenshots. Reported as
// game seconds per real (wall) second, x_real_time. Goals: at least 11,000 without screenshots
// (the offscreen renderer draws only the game's photo);
// at least 100 with a screenshot every 2 s of game time. The real program, start-up and the
// promotion server included, is measured by bench/program_playthrough.sh.
// No promotion server runs: the feeds fail at once and the overlays show their own art.

#include "bench/PlaythroughBench.h"

namespace {

void playGame(benchmark::State& state, bool screenshots) {
    const auto script = bench::parsed(state, bench::scriptSteps("playthrough.txt"), "game bench");
    if (script) bench::playTimed(state, {.steps = &*script, .screenshots = screenshots, .writableName = "fawncare-bench-game"});
}

void BM_GamePlaythroughNoDrawing(benchmark::State& state) { playGame(state, false); }
void BM_GamePlaythroughScreenshotEvery2s(benchmark::State& state) { playGame(state, true); }

}  // namespace

BENCHMARK(BM_GamePlaythroughNoDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_GamePlaythroughScreenshotEvery2s)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

BENCHMARK_MAIN();
