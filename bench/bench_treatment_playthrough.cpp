// The treatment activity played headless on the real game: the steps of
// scripts/playthrough-treatment.txt from the launch through house 2 to the level-up menu and
// its replay, without its screenshots. Reported as game seconds per real second
// (x_real_time). Goals: at least 300 without drawing; at least 20 with a screenshot every 2 s
// of game time. BM_TreatmentBusiestFrameSoftware plays up to the busiest moment (the x-ray
// panel over the whole scene, the last bone's success burst in full flow) and then times one
// frame drawn there by SDL's software renderer, offscreen at 960 x 640.
// No promotion server runs: the feeds fail at once and the overlays show their own art.

#include "bench/PlaythroughBench.h"

namespace {

void playTreatment(benchmark::State& state, bool screenshots) {
    const auto script = bench::parsed(state, bench::scriptSteps("playthrough-treatment.txt"), "treatment bench");
    if (script)
        bench::playTimed(state, {.steps = &*script, .screenshots = screenshots, .writableName = "fawncare-bench-treatment"});
}

void BM_TreatmentPlaythroughNoDrawing(benchmark::State& state) { playTreatment(state, false); }
void BM_TreatmentPlaythroughScreenshotEvery2s(benchmark::State& state) { playTreatment(state, true); }

void BM_TreatmentBusiestFrameSoftware(benchmark::State& state) {
    // 1.5 s after the last bone's drop: the x-ray panel and its dimmer over everything, the
    // burst and the trail alive, every character breathing.
    const auto script = bench::parsed(
        state, bench::scriptSteps("playthrough-treatment.txt", "", "screenshot treatment-12-bones-joined.png"),
        "treatment busiest frame");
    if (!script) return;
    const bench::ScratchDir writable("fawncare-bench-treatment-frame");
    const auto session = bench::playTo(state, writable.path, *script, "the x-ray");
    if (!session) return;
    engine::Director& director = session->engine().director();
    for (auto _ : state) director.drawNow();
    session->finish(0);
}

}  // namespace

BENCHMARK(BM_TreatmentPlaythroughNoDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_TreatmentPlaythroughScreenshotEvery2s)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_TreatmentBusiestFrameSoftware)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
