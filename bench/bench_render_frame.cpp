// One full frame (update and draw) of a typical busy scene, drawn offscreen at 960 x 640 with
// SDL's software renderer: 300 sprites of a few sizes (a quarter drifting, one in seven
// see-through, a share of them turning: the argument, in percent), 3 endless emitters of 200
// particles each and 2 labels. Goal: 4 ms or less on one core. BM_RenderFramePart draws one
// kind alone (sprites with 10% turning, particles, labels) to show where the time goes;
// BM_RenderFrameRoundPictures uses round pictures with see-through corners instead of solid
// ones, as most of the game's art is (SDL blends those, where it copies solid ones).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/Texture.h"
#include "engine/ui/Label.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kSprites = 300;
constexpr int kEmitters = 3;
constexpr int kParticles = 200;

enum class Pictures { Solid, Round };

// Round pictures start as the solid one and lose the alpha of each pixel whose centre lies outside
// the inscribed circle; the colour bytes stay as they were.
std::shared_ptr<Texture> picture(int size, std::uint32_t rgba, Pictures kind, const std::string& key) {
    std::shared_ptr<Texture> solid = Texture::solid(size, size, rgba, key);
    if (kind == Pictures::Solid) return solid;
    std::vector<std::uint8_t> px = solid->pixels();
    const float r = static_cast<float>(size) / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the half. In a 24-pixel picture the corner
            // gives dx = dy = -11.5, and 264.5 is more than 12 squared, 144, so it becomes
            // see-through.
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            if (dx * dx + dy * dy > r * r) px[static_cast<std::size_t>((y * size + x) * 4 + 3)] = 0;
        }
    return std::make_shared<Texture>(size, size, std::move(px), key);
}

ParticleConfig emitterConfig(int i) {
    ParticleConfig c;
    c.maxParticles = kParticles;
    c.life = 1.2f;
    c.lifeVariance = 0.3f;
    // This is 250 particles a second. At the mean life of 1.2 s that would sustain 300, so
    // maxParticles is what limits the count, and it holds at 200 as particles die and are
    // replaced.
    c.emissionRate = kParticles / 1.2f * 1.5f;  // enough to keep it full
    c.angleVariance = 180.f;
    // The emitters differ only in speed: 60, 80 and 100 for i = 0, 1 and 2.
    c.speed = 60.f + 20.f * static_cast<float>(i);
    c.speedVariance = 20.f;
    c.gravity = {0.f, -40.f};
    c.startSize = 14.f;
    c.startSizeVariance = 4.f;
    c.finishSize = 4.f;
    c.startColor = {1.f, 0.8f, 0.4f, 1.f};
    c.positionVariance = {20.f, 10.f};
    return c;
}

struct RenderScene {
    fs::path dir = fs::temp_directory_path() / ("fawncare-bench-render-frame-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<ParticleSystem*> emitters;

    // Bits that can be combined, kEverything being all three. The enum is unscoped so that a value
    // passes as a benchmark argument and comes back as a plain int.
    enum Part { kSpriteNodes = 1, kParticleNodes = 2, kLabelNodes = 4, kEverything = 7 };

    explicit RenderScene(int turningPercent, int parts = kEverything, Pictures kind = Pictures::Solid) {
        engine = std::make_unique<Engine>(EngineConfig{dir, dir, true});
        engine->setLogEcho(nullptr);
        renderer = SdlRenderer::createOffscreen(engine->director(), 960, 640);
        // Without a renderer the scene stays unbuilt. runFrames looks for this before it touches
        // anything else, so a new benchmark should go through it too.
        if (!renderer) return;
        engine->director().setRenderer(renderer.get());
        // Makes each mainLoop draw as well as update; runFrames checks afterwards that it did.
        engine->director().setDrawEveryFrame(true);

        auto scene = Scene::create();
        Node* layer = scene->addChild(Layer::create());
        const int sizes[] = {24, 40, 64, 96};
        const std::uint32_t colours[] = {0xF4C2C2FF, 0xB5E3B5FF, 0xA7C7E7FF, 0xFFE5A0FF};
        std::vector<std::shared_ptr<Texture>> pictures;
        for (int k = 0; k < 4; ++k)
            pictures.push_back(picture(sizes[k], colours[k], kind, "bench:picture" + std::to_string(k)));
        const int sprites = parts & kSpriteNodes ? kSprites : 0;
        // Everything is derived from i, with no random numbers, so each run draws the same scene.
        // Multiplying by 37 and 53 and wrapping scatters the sprites: i = 26 lands at (2, 98).
        for (int i = 0; i < sprites; ++i) {
            Sprite* s = layer->addChild(Sprite::createWithTexture(pictures[static_cast<std::size_t>(i % 4)]), i % 5);
            s->setPosition({static_cast<float>((i * 37) % 960), static_cast<float>((i * 53) % 640)});
            if (i % 7 == 0) s->setOpacity(160);
            // 37 shares no factor with 100, so each hundred sprites take every remainder once and
            // the share is exact: 10% turns 30 of the 300, nine each of the two smaller sizes and
            // six each of the two larger.
            if ((i * 37) % 100 < turningPercent)  // spread over every size
                s->runAction(RepeatForever::create(RotateBy::create(2.0, 360.f)));
            else if (i % 4 == 0)
                s->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.6, {12.f, 6.f}), MoveBy::create(0.6, {-12.f, -6.f}))));
        }
        for (int i = 0; i < (parts & kParticleNodes ? kEmitters : 0); ++i) {
            // Order 10 puts the particles over the sprites, which use 0 to 4, and the labels at 20
            // go over both.
            ParticleSystem* ps = layer->addChild(ParticleSystem::createWithConfig(emitterConfig(i)), 10);
            ps->setPosition({200.f + 280.f * static_cast<float>(i), 320.f});
            emitters.push_back(ps);
        }
        if (parts & kLabelNodes) {
            Label* title = layer->addChild(Label::create("Fawn Care", 48.f), 20);
            title->setPosition({480.f, 590.f});
            Label* score = layer->addChild(Label::create("Stars: 12", 28.f), 20);
            score->setPosition({860.f, 600.f});
        }
        engine->director().runWithScene(std::move(scene));
        for (int i = 0; i < 90; ++i) engine->director().mainLoop();  // emitters reach their full count
    }
    ~RenderScene() {
        // The director holds only a plain pointer to the renderer, so it is detached before the
        // renderer is freed. The renderer was made from the engine's director and so goes before
        // the engine.
        if (engine) engine->director().setRenderer(nullptr);
        renderer.reset();
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Shared by all the benchmarks here. The scene is built and warmed up by the caller, outside the
// timed loop.
void runFrames(benchmark::State& state, RenderScene& s) {
    if (!s.renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Director& director = s.engine->director();
    // Read after the warm-up, so its 90 frames do not count towards the check at the end.
    const std::uint64_t drawnBefore = s.renderer->framesDrawn();
    for (auto _ : state) director.mainLoop();
    // Counted once, after the last frame: full emitters give 3 x 200 = 600, and a scene without
    // particles gives 0.
    std::size_t particles = 0;
    for (ParticleSystem* ps : s.emitters) particles += ps->getParticleCount();
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // One drawn frame is expected per iteration. If some were skipped, the time would be that of
    // updates alone, so the run is marked as failed.
    if (s.renderer->framesDrawn() - drawnBefore != static_cast<std::uint64_t>(state.iterations())) state.SkipWithError("frames were not drawn");
}

void BM_RenderFrame(benchmark::State& state) {
    RenderScene s(static_cast<int>(state.range(0)));
    runFrames(state, s);
}
BENCHMARK(BM_RenderFrame)->ArgName("turning%")->Arg(0)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_RenderFrameRoundPictures(benchmark::State& state) {
    // Turning is held at 10%, so the result compares directly with BM_RenderFrame at 10 and the
    // pictures are the only difference.
    RenderScene s(10, RenderScene::kEverything, Pictures::Round);
    runFrames(state, s);
}
BENCHMARK(BM_RenderFrameRoundPictures)->Unit(benchmark::kMillisecond);

void BM_RenderFramePart(benchmark::State& state) {
    // The argument is a mask of RenderScene::Part. The 10% matters only when the sprites are among
    // the parts drawn.
    RenderScene s(10, static_cast<int>(state.range(0)));
    runFrames(state, s);
}
BENCHMARK(BM_RenderFramePart)
    ->ArgName("part")
    ->Arg(RenderScene::kSpriteNodes)
    ->Arg(RenderScene::kParticleNodes)
    ->Arg(RenderScene::kLabelNodes)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
