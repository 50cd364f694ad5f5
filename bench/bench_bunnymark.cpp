// Bunnymark: N sprites falling and bouncing, drawn at 960 x 640 with SDL's software renderer.
// The engine's drawing (tree walk, sprite draw, design-to-pixel mapping) is measured against a
// minimal raw SDL loop drawing the same pictures at the same places in the same process.
// Goal: engine / raw copy <= 1.05 at 500 and at 2,000 sprites.

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/Texture.h"

namespace {

// Measures the frame cost of drawing the same moving pictures through the engine's scene tree and
// through direct SDL calls. Each rig owns its bunnies and an offscreen target, and its frame()
// first moves the bunnies, then draws them. Since every rig starts from the same seed and steps by
// the same arithmetic, rigs with equal counts show the same positions on the same frame. Three
// benchmarks time one rig each, while the last rotates all three within an iteration and reports
// ratios.
constexpr int kWidth = 960, kHeight = 640;
constexpr int kBunnyW = 26, kBunnyH = 37;

// A soft round shape with see-through corners, so blending does real work.
std::shared_ptr<engine::Texture> bunnyPicture() {
    std::vector<std::uint8_t> px(kBunnyW * kBunnyH * 4, 0);
    for (int y = 0; y < kBunnyH; ++y)
        for (int x = 0; x < kBunnyW; ++x) {
            // Offsets from the centre are scaled so the ellipse's edge lies at 1: pixel (0, 0)
            // gives dx = dy = -1, sum 2, and keeps its zero alpha.
            const float dx = (x - kBunnyW / 2.f) / (kBunnyW / 2.f), dy = (y - kBunnyH / 2.f) / (kBunnyH / 2.f);
            if (dx * dx + dy * dy > 1.f) continue;
            std::uint8_t* p = &px[(y * kBunnyW + x) * 4];
            // Blue runs from 200 in the top row to 236 in the last, so it fits a byte.
            p[0] = 250, p[1] = 220, p[2] = static_cast<std::uint8_t>(200 + y), p[3] = 255;
        }
    return std::make_shared<engine::Texture>(kBunnyW, kBunnyH, std::move(px), "bunny");
}

// Positions of the bunnies' centres in design space (y up), the same for both loops.
struct Bunny {
    float x, y, vx, vy;
};

std::vector<Bunny> makeBunnies(int n) {
    // The fixed seed is what gives separate rigs identical bunnies; a varying one would make their
    // times incomparable.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> speed(-4.f, 4.f), up(0.f, 6.f), px(0.f, kWidth), py(0.f, kHeight);
    std::vector<Bunny> b(static_cast<std::size_t>(n));
    for (auto& one : b) one = {px(rng), py(rng), speed(rng), up(rng)};
    return b;
}

void step(std::vector<Bunny>& bunnies) {
    for (auto& b : bunnies) {
        // The position moves by the old velocity; gravity then changes the speed for the next
        // frame.
        b.x += b.vx;
        b.y += b.vy;
        b.vy -= 0.5f;  // gravity, design space has y up
        // Clamping to the wall along with the flip keeps a bunny from staying outside and flipping
        // again on the next frame.
        if (b.x < 0.f) { b.x = 0.f; b.vx = -b.vx; }
        if (b.x > kWidth) { b.x = kWidth; b.vx = -b.vx; }
        // A bounce keeps 85% of the speed, and a weak one gets a kick so bunnies never settle: -10
        // becomes 8.5, while -2 becomes 1.7 and then 7.7.
        if (b.y < 0.f) { b.y = 0.f; b.vy = -b.vy * 0.85f; if (b.vy < 2.f) b.vy += 6.f; }
        if (b.y > kHeight) { b.y = kHeight; b.vy = 0.f; }
    }
}

struct Offscreen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // The renderer draws into the surface, so it goes first.
    ~Offscreen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

SDL_Texture* upload(SDL_Renderer* r, const engine::Texture& t) {
    // RGBA32 means bytes in the order R, G, B, A on any machine, matching how bunnyPicture fills
    // its pixels; a row is width * 4 bytes.
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
    SDL_UpdateTexture(tex, nullptr, t.pixels().data(), t.width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

// The engine's way: a scene of sprites, drawn by the offscreen SdlRenderer.
struct EngineRig {
    explicit EngineRig(int n)
        : writable(std::filesystem::temp_directory_path() / "fawncare-bench-bunnymark"),
          eng(engine::EngineConfig{"", writable, true}),
          bunnies(makeBunnies(n)) {
        eng.setLogEcho(nullptr);
        renderer = engine::SdlRenderer::createOffscreen(eng.director(), kWidth, kHeight);
        eng.director().setRenderer(renderer.get());
        auto picture = bunnyPicture();
        auto scene = engine::Scene::create();
        for (const Bunny& b : bunnies) {
            engine::Sprite* s = scene->addChild(engine::Sprite::createWithTexture(picture));
            s->setPosition(b.x, b.y);
            sprites.push_back(s);
        }
        eng.director().runWithScene(std::move(scene));
    }
    ~EngineRig() {
        // Members are destroyed in reverse order, the renderer before the engine, so the director
        // must let go of its raw pointer first.
        eng.director().setRenderer(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(writable, ec);
    }
    void frame() {
        step(bunnies);
        for (std::size_t i = 0; i < bunnies.size(); ++i) sprites[i]->setPosition(bunnies[i].x, bunnies[i].y);
        renderer->drawFrame();
    }
    std::filesystem::path writable;
    engine::Engine eng;
    std::unique_ptr<engine::SdlRenderer> renderer;
    // Not owned: the sprites belong to the scene given to the director. Entry i shows bunnies[i],
    // so both vectors must keep the same order and size.
    std::vector<engine::Sprite*> sprites;
    std::vector<Bunny> bunnies;
};

enum class RawCall { Copy, Geometry };

// The minimal way: the same pictures at the same places, straight SDL calls.
struct RawRig {
    RawRig(int n, RawCall how) : call(how), bunnies(makeBunnies(n)) {
        texture = upload(target.renderer, *bunnyPicture());
    }
    // Runs before target is destroyed, while the renderer that the texture belongs to still
    // exists.
    ~RawRig() { SDL_DestroyTexture(texture); }
    void frame() {
        step(bunnies);
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        const SDL_Color white{255, 255, 255, 255};
        for (const Bunny& b : bunnies) {
            // Turns a centre with y up into a top-left corner with y down: a bunny at (480, 0)
            // gets l = 467, t = 621.5, half below the bottom edge.
            const float l = b.x - kBunnyW / 2.f, t = kHeight - b.y - kBunnyH / 2.f;
            if (call == RawCall::Copy) {
                const SDL_FRect dst{l, t, kBunnyW, kBunnyH};
                SDL_RenderCopyF(target.renderer, texture, nullptr, &dst);
            } else {
                const float r = l + kBunnyW, bo = t + kBunnyH;
                // Two triangles sharing the diagonal from top left to bottom right; white vertices
                // leave the texture's colours unchanged.
                const SDL_Vertex v[6] = {{{l, t}, white, {0, 0}}, {{l, bo}, white, {0, 1}}, {{r, bo}, white, {1, 1}},
                                         {{l, t}, white, {0, 0}}, {{r, bo}, white, {1, 1}}, {{r, t}, white, {1, 0}}};
                SDL_RenderGeometry(target.renderer, texture, v, 6, nullptr, 0);
            }
        }
        // SDL may queue draw calls, and nothing here presents the frame, so the flush makes the
        // drawing happen inside the timed frame.
        SDL_RenderFlush(target.renderer);
    }
    Offscreen target;
    RawCall call;
    SDL_Texture* texture = nullptr;
    std::vector<Bunny> bunnies;
};

void setFps(benchmark::State& state) {
    // kIsRate divides by the measured time: 600 frames in 3 s give 200.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EngineBunnymark(benchmark::State& state) {
    EngineRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) rig.frame();
    setFps(state);
}

void BM_RawCopyBunnymark(benchmark::State& state) {
    RawRig rig(static_cast<int>(state.range(0)), RawCall::Copy);
    for (auto _ : state) rig.frame();
    setFps(state);
}

void BM_RawGeometryBunnymark(benchmark::State& state) {
    RawRig rig(static_cast<int>(state.range(0)), RawCall::Geometry);
    for (auto _ : state) rig.frame();
    setFps(state);
}

// Engine and raw frames alternated, so both see the same machine load: the counters give
// the ratio of their times directly (goal: engine_over_copy <= 1.05).
void BM_EngineOverRaw(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EngineRig eng(n);
    RawRig copy(n, RawCall::Copy), geometry(n, RawCall::Geometry);
    using Clock = std::chrono::steady_clock;
    Clock::duration tEngine{}, tCopy{}, tGeometry{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        eng.frame();
        // Each reading ends one rig's span and starts the next.
        auto t1 = Clock::now();
        copy.frame();
        auto t2 = Clock::now();
        geometry.frame();
        auto t3 = Clock::now();
        tEngine += t1 - t0;
        tCopy += t2 - t1;
        tGeometry += t3 - t2;
    }
    const double e = std::chrono::duration<double>(tEngine).count();
    // Totals are divided, not per-frame ratios averaged: 2.1 s over 2.0 s gives 1.05.
    state.counters["engine_over_copy"] = e / std::chrono::duration<double>(tCopy).count();
    state.counters["engine_over_geometry"] = e / std::chrono::duration<double>(tGeometry).count();
    // The engine's share alone; the benchmark's own time per iteration covers all three rigs.
    state.counters["engine_ms"] = 1000.0 * e / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_EngineBunnymark)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCopyBunnymark)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGeometryBunnymark)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOverRaw)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
