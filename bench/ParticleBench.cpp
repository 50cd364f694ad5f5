// A scene's worth of emitters: a dozen endless emitters at their full count, stepped and
// drawn once per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderContext.h"

namespace {

// Drawing here only adds up vertex counts, so the timed draw covers the emitters' own work of
// building triangles and no filling of pixels.
struct CountingContext : engine::RenderContext {
    long vertices = 0;
    void drawTriangles(const engine::Texture*, const engine::Vertex*, int count) override { vertices += count; }
};

void BM_DozenEmittersFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "fawncare-particle-bench";
    engine::Engine e({dir, dir, true});
    e.setLogEcho(nullptr);
    engine::ParticleConfig cfg;
    cfg.maxParticles = static_cast<int>(state.range(0));
    cfg.life = 1.5f;
    cfg.lifeVariance = 0.5f;
    // Rate times mean life gives the full count: for 100 particles, about 66.7 a second living 1.5
    // s each.
    cfg.emissionRate = static_cast<float>(cfg.maxParticles) / 1.5f;
    cfg.speed = 80.f;
    cfg.angleVariance = 180.f;
    cfg.gravity = {0.f, -60.f};
    cfg.finishSize = 4.f;
    auto scene = engine::Scene::create();
    std::vector<engine::ParticleSystem*> emitters;
    for (int i = 0; i < 12; ++i) {
        auto ps = engine::ParticleSystem::createWithConfig(cfg);
        ps->setPosition({80.f * static_cast<float>(i), 320.f});
        // The scene owns the emitters; these plain pointers stay usable only while it lives.
        emitters.push_back(scene->addChild(std::move(ps)));
    }
    e.director().runWithScene(std::move(scene));
    for (int i = 0; i < 90; ++i) e.director().mainLoop();  // reach the steady count

    CountingContext ctx;
    for (auto _ : state) {
        e.director().mainLoop();
        // No renderer is set on this engine, so each emitter is drawn by hand with its own world
        // transform.
        for (auto* ps : emitters) ps->draw(ctx, ps->nodeToWorldTransform());
    }
    std::size_t alive = 0;
    // Counted after the timing to show the load that was measured: full emitters give about 12
    // times the argument, so 1,200 for 100.
    for (auto* ps : emitters) alive += ps->getParticleCount();
    state.counters["particles"] = static_cast<double>(alive);
    benchmark::DoNotOptimize(ctx.vertices);
}

}  // namespace

BENCHMARK(BM_DozenEmittersFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
