// Start-up of the headless program to its first drawn frame: the engine, every service, the
// offscreen renderer, the application's launch (its scene, pictures, fonts, particles) and
// one frame drawn offscreen. Goal: at most 150 ms. Each run starts from an empty writable
// folder, as a first start does (the settings store is created).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "host/CommandLine.h"
#include "host/Session.h"

namespace {

namespace fs = std::filesystem;

host::Options benchOptions(const fs::path& writable) {
    host::Options o;
    o.headless = true;
    o.assetsDir = host::defaultAssetsDir();
    o.writableDir = writable;
    return o;
}

void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
    const fs::path writable = fs::temp_directory_path() / "fawncare-bench-startup";
    std::error_code ec;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(writable, ec);
        state.ResumeTiming();
        {
            host::Session session(benchOptions(writable), host::RunMode::Headless);
            session.engine().setLogEcho(nullptr);
            session.installServices();
            session.attachOffscreenRenderer();
            if (!session.launch()) {
                state.SkipWithError("the application did not start");
                break;
            }
            session.engine().director().requestDraw();
            session.runner().frame();
            if (!session.renderer() || session.renderer()->framesDrawn() != 1) {
                state.SkipWithError("no frame was drawn");
                break;
            }
            state.PauseTiming();
            session.finish(0);
        }  // teardown is not start-up
        state.ResumeTiming();
    }
    fs::remove_all(writable, ec);
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
