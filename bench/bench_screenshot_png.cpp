// Encoding one screenshot of the game (the wake-up's room, drawn offscreen at 960 x 640) as
// PNG: the screenshots' own encoder (libdeflate) against the engine's libpng/zlib one that
// captures use, with the file size of each. Goal for the screenshots' encoder: no slower than
// zlib's, the file at most 10 % larger. The screenshots' speed comes from encoding several at
// once (host/Screenshot.h): see bench_game_playthrough.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/PlaythroughBench.h"
#include "engine/capture/PngFile.h"
#include "engine/render/SdlRenderer.h"
#include "host/ScreenshotPng.h"

namespace {

// The frame of the wake-up's room a few seconds in, read once.
const engine::Image& roomFrame() {
    static const engine::Image frame = [] {
        engine::Image image;
        const std::string text = std::string(bench::kToTheSelection) + "tap-node house1\nwait 1.5\n"
                                 "tap-node BigBannerland/cross\nwait 3.0\n";
        host::ScriptParseResult parsed = host::parseScript(text, "screenshot bench");
        const bench::ScratchDir writable("fawncare-bench-screenshot");
        auto session = bench::startGame(writable.path, true);
        if (parsed.script && session && session->runner().run(&*parsed.script) == 0)
            session->renderer()->readFrame(image);
        if (session) session->finish(0);
        return image;
    }();
    return frame;
}

void BM_ScreenshotPngLibdeflate(benchmark::State& state) {
    const engine::Image& frame = roomFrame();
    std::vector<std::uint8_t> png;
    std::string fault;
    for (auto _ : state) {
        if (!host::encodeScreenshotPng(frame, png, fault)) {
            state.SkipWithError(fault.c_str());
            break;
        }
    }
    const std::size_t bytes = png.size();
    state.counters["file_kB"] = static_cast<double>(bytes) / 1000.0;
}

void BM_ScreenshotPngZlib(benchmark::State& state) {
    const engine::Image& frame = roomFrame();
    std::size_t bytes = 0;
    std::string fault;
    for (auto _ : state) {
        auto png = engine::encodePng(frame, &fault);
        if (!png) {
            state.SkipWithError(fault.c_str());
            break;
        }
        bytes = png->size();
    }
    state.counters["file_kB"] = static_cast<double>(bytes) / 1000.0;
}

}  // namespace

BENCHMARK(BM_ScreenshotPngLibdeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotPngZlib)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
