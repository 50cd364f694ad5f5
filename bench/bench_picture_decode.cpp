// Decoding the game's pictures: every PNG of the assets decoded by the engine's decoder, and
// by libpng's simplified reader (what the engine used alone before, and still uses for the
// pictures its own path does not take). Reports megapixels a second; the engine's must be
// well ahead, as the pictures a frame waits for decode on the game's thread in headless runs.

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/textures/PngDecode.h"
#include "host/CommandLine.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::vector<std::uint8_t>>& assetPngs() {
    static const std::vector<std::vector<std::uint8_t>> files = [] {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& e : fs::recursive_directory_iterator(host::defaultAssetsDir())) {
            if (e.path().extension() != ".png") continue;
            std::ifstream in(e.path(), std::ios::binary);
            out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return out;
    }();
    return files;
}

bool decodeWithLibpng(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& rgba, std::size_t& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
    pixels = std::size_t{image.width} * image.height;
    png_image_free(&image);
    return ok;
}

void BM_DecodeAssetsEngine(benchmark::State& state) {
    std::size_t pixels = 0;
    std::vector<std::uint8_t> into;
    for (auto _ : state) {
        for (const auto& file : assetPngs()) {
            std::string error;
            auto picture = engine::decodePng(file, error, std::move(into));
            if (!picture) {
                state.SkipWithError(error.c_str());
                return;
            }
            pixels += static_cast<std::size_t>(picture->width) * picture->height;
            into = std::move(picture->rgba);
        }
    }
    state.counters["Mpixels_per_s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}

void BM_DecodeAssetsLibpng(benchmark::State& state) {
    std::size_t pixels = 0;
    std::vector<std::uint8_t> rgba;
    for (auto _ : state) {
        for (const auto& file : assetPngs()) {
            std::size_t n = 0;
            if (!decodeWithLibpng(file, rgba, n)) {
                state.SkipWithError("libpng refused an asset");
                return;
            }
            pixels += n;
        }
    }
    state.counters["Mpixels_per_s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}

// Not timed: both decoders give every asset the same pixels.
void BM_DecodeAssetsAgree(benchmark::State& state) {
    std::size_t differ = 0;
    for (auto _ : state) {
        for (const auto& file : assetPngs()) {
            std::string error;
            auto ours = engine::decodePng(file, error);
            std::vector<std::uint8_t> theirs;
            std::size_t n = 0;
            if (!ours || !decodeWithLibpng(file, theirs, n) || ours->rgba != theirs) ++differ;
        }
    }
    state.counters["pictures_that_differ"] = static_cast<double>(differ);
    if (differ) state.SkipWithError("the decoders disagree");
}

}  // namespace

BENCHMARK(BM_DecodeAssetsEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAssetsLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAssetsAgree)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
