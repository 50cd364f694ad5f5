// The dress-up activity on the real game. BM_DressUpPlaythroughNoDrawing plays the steps of
// scripts/playthrough-dressup.txt from house 4 to home, after an untimed short way through the
// menus, headless without its screenshots, reported as game seconds per real second
// (x_real_time; goal: at least 300). BM_DressUpFromLaunchNoDrawing times the way in as well. BM_DressUpFrameAllWorn plays on until the fawn wears one thing of
// every category, then times single frames (update and draw at 960 x 640 with SDL's software
// renderer) of that dressed scene: the breathing fawn, the button loop, the grid's board.
// No promotion server runs: the feeds fail at once and the overlays show their own art.

#include "bench/PlaythroughBench.h"
#include "engine/render/SdlRenderer.h"

namespace {

// The activity's steps from house 4 to home; with `untilAllWorn`, only up to the fawn wearing
// all five.
std::string activityScript(bool untilAllWorn) {
    std::string steps = bench::scriptSteps("playthrough-dressup.txt", "tap-node house4", untilAllWorn ? "screenshot 11-" : "");
    if (untilAllWorn) steps += "wait 2.0\n";  // the sparkle has faded
    return steps;
}

// `timeTheWayIn`: also time the launch and the way to the selection screen (the fixed cost
// of every run: every scene decodes its pictures when it is built).
void playDressUp(benchmark::State& state, bool timeTheWayIn) {
    const auto wayIn = bench::parsed(state, bench::kToTheSelection, "dress-up bench: the way in");
    const auto activity = bench::parsed(state, activityScript(false), "dress-up bench");
    if (!wayIn || !activity) return;
    bench::playTimed(state, {.steps = &*activity, .wayIn = &*wayIn, .timeTheWayIn = timeTheWayIn,
                             .writableName = "fawncare-bench-dressup"});
}

void BM_DressUpPlaythroughNoDrawing(benchmark::State& state) { playDressUp(state, false); }
void BM_DressUpFromLaunchNoDrawing(benchmark::State& state) { playDressUp(state, true); }

void BM_DressUpFrameAllWorn(benchmark::State& state) {
    const auto script = bench::parsed(state, bench::kToTheSelection + activityScript(true), "dress-up frame bench");
    if (!script) return;
    const bench::ScratchDir writable("fawncare-bench-dressup-frame");
    const auto session = bench::playTo(state, writable.path, *script, "the dressed fawn");
    if (!session) return;
    host::HeadlessRunner& runner = session->runner();
    engine::SdlRenderer* renderer = session->renderer();
    const std::uint64_t drawnBefore = renderer->framesDrawn();
    for (auto _ : state) {
        runner.headlessFrame();
        renderer->drawFrame();
    }
    if (renderer->framesDrawn() - drawnBefore != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("frames were not drawn");
    session->finish(0);
}

}  // namespace

BENCHMARK(BM_DressUpPlaythroughNoDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_DressUpFromLaunchNoDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_DressUpFrameAllWorn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
