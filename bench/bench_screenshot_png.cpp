// Encoding one screenshot of the game (the wake-up's room, drawn offscreen at 960 x 640) as
// PNG: the engine's encoder (libdeflate), which screenshots and the game's photo use, against
// libpng with zlib's fastest setting (what the engine used before), with the file size of
// each. Goal: no slower than zlib's, the file at most 10 % larger. The screenshots' speed
// comes from encoding several at once (host/Screenshot.h): see bench_game_playthrough.

#include <benchmark/benchmark.h>

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <memory>
#include <string>
#include <vector>

#include "bench/PlaythroughBench.h"
#include "engine/capture/PngFile.h"
#include "engine/render/SdlRenderer.h"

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

void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Holds nothing across the setjmp that libpng's longjmp would skip.
bool runZlibEncoder(png_structp png, png_infop info, const engine::Image& image, png_bytepp rows,
                    std::vector<std::uint8_t>* out) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, out, append, nullptr);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// libpng at zlib's fastest: level 1, run-length matches, the "sub" filter.
bool encodeWithZlib(const engine::Image& image, std::vector<std::uint8_t>& out) {
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[y] = const_cast<png_bytep>(image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4);
    const bool ok = png && info && runZlibEncoder(png, info, image, rows.data(), &out);
    png_destroy_write_struct(&png, &info);
    return ok;
}

void BM_ScreenshotPngLibdeflate(benchmark::State& state) {
    const engine::Image& frame = roomFrame();
    std::vector<std::uint8_t> png;
    std::string fault;
    for (auto _ : state) {
        if (!engine::encodePng(frame, png, fault)) {
            state.SkipWithError(fault.c_str());
            break;
        }
    }
    const std::size_t bytes = png.size();
    state.counters["file_kB"] = static_cast<double>(bytes) / 1000.0;
}

void BM_ScreenshotPngZlib(benchmark::State& state) {
    const engine::Image& frame = roomFrame();
    std::vector<std::uint8_t> png;
    for (auto _ : state) {
        if (!encodeWithZlib(frame, png)) {
            state.SkipWithError("libpng could not encode the frame");
            break;
        }
    }
    state.counters["file_kB"] = static_cast<double>(png.size()) / 1000.0;
}

}  // namespace

BENCHMARK(BM_ScreenshotPngLibdeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotPngZlib)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
