// Touch-move events dispatched on the real wake-up scene: the brush held by the child and
// moved about beside the fawn (no rub step), as a finger does between the strokes. Reported
// per event; the goal is at most 1 us. No trace is written (the usual case of a player).

#include "bench/PlaythroughBench.h"
#include "engine/events/EventDispatcher.h"

namespace {

namespace fs = std::filesystem;

// The wake-up playthrough up to the moment the brush is picked up.
std::string toTheBrush() {
    std::ifstream in(host::defaultAssetsDir().parent_path() / "scripts" / "playthrough-wakeup.txt");
    std::ostringstream script;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("screenshot", 0) == 0) continue;
        script << line << '\n';
        if (line.rfind("down-node brush", 0) == 0) break;
    }
    return script.str();
}

void BM_TouchMoveOnWakeUp(benchmark::State& state) {
    host::ScriptParseResult parsed = host::parseScript(toTheBrush(), "dispatch bench");
    if (!parsed.script) {
        state.SkipWithError(parsed.message().c_str());
        return;
    }
    const fs::path writable = fs::temp_directory_path() / "fawncare-bench-dispatch";
    std::error_code ec;
    fs::remove_all(writable, ec);
    const std::unique_ptr<host::Session> session = bench::startGame(writable, false);
    if (!session || session->runner().run(&*parsed.script) != 0) {
        state.SkipWithError("the game did not reach the brush");
        return;
    }
    engine::EventDispatcher& events = session->engine().events();
    if (!events.isTouchDown()) {
        state.SkipWithError("the brush is not held");
        return;
    }
    float dx = 0.f;
    for (auto _ : state) {
        dx = dx > 40.f ? 0.f : dx + 1.f;
        events.dispatchTouch(engine::TouchPhase::Moved, {150.f + dx, 500.f});
    }
    state.SetItemsProcessed(state.iterations());
    session->finish(0);
    fs::remove_all(writable, ec);
}

}  // namespace

BENCHMARK(BM_TouchMoveOnWakeUp)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
