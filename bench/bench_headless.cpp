// The headless virtual clock with no drawing: frames per second of a 200-node scene (goal:
// at least 20,000 frames/s, so a 10-minute activity replays in well under a second).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <streambuf>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture.h"
#include "host/HeadlessRunner.h"

namespace {

namespace fs = std::filesystem;

// A sprite that turns a little every frame (a per-frame update, as a game's would).
class Spinner : public engine::Sprite {
public:
    void update(float dt) override { setRotation(getRotation() + 90.f * dt); }
};

// 200 nodes: 40 panels of 4 sprites each, one in four of them spinning.
class BenchApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto scene = engine::Scene::create();
        engine::Node* layer = scene->addChild(engine::Layer::create(), 0, "BenchLayer");
        auto picture = engine::Texture::solid(32, 32, 0x88CC88FF, "bench:square");
        int nodes = 2;  // scene and layer
        for (int p = 0; nodes < 200; ++p) {
            engine::Node* panel = layer->addChild(engine::Node::create(), p, "panel" + std::to_string(p));
            panel->setPosition(static_cast<float>(p % 8) * 120.f, static_cast<float>(p / 8) * 128.f);
            ++nodes;
            for (int i = 0; i < 4 && nodes < 200; ++i, ++nodes) {
                std::unique_ptr<engine::Sprite> s =
                    i == 0 ? std::make_unique<Spinner>() : std::make_unique<engine::Sprite>();
                s->setTexture(picture);
                s->setPosition(static_cast<float>(i) * 30.f, 0.f);
                engine::Sprite* raw = panel->addChild(std::move(s), i, "item" + std::to_string(i));
                if (i == 0) raw->scheduleUpdate();
            }
        }
        auto touch = std::make_unique<engine::EventListenerTouchOneByOne>();
        touch->onTouchBegan = [](engine::Touch&) { return true; };
        engine::Engine::get().events().addEventListenerWithSceneGraphPriority(std::move(touch), layer);
        engine::Engine::get().director().runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Swallows the trace, so writing it costs what formatting it costs.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct Bench {
    fs::path writable = fs::temp_directory_path() / "fawncare-bench";
    engine::Engine engine{engine::EngineConfig{fs::temp_directory_path(), writable, true}};
    BenchApp app;
    host::HeadlessRunner runner{engine, app};
    Bench() {
        engine.setLogEcho(nullptr);
        runner.launch();
    }
    ~Bench() {
        engine.director().purge();
        std::error_code ec;
        fs::remove_all(writable, ec);
    }
};

void BM_HeadlessFrame200Nodes(benchmark::State& state) {
    Bench b;
    for (auto _ : state) b.runner.frame();
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame200Nodes);

// A touch-move every frame, hit-tested through the scene graph and traced.
void BM_HeadlessFrameWithTouch(benchmark::State& state) {
    Bench b;
    NullBuffer nullBuffer;
    std::ostream sink(&nullBuffer);
    b.engine.trace().setSink(&sink);
    b.engine.events().dispatchTouch(engine::TouchPhase::Began, {100.f, 100.f});
    float x = 100.f;
    for (auto _ : state) {
        x = x == 100.f ? 101.f : 100.f;
        b.engine.director().postInput([&b, x] { b.engine.events().dispatchTouch(engine::TouchPhase::Moved, {x, 100.f}); });
        b.runner.frame();
    }
    b.engine.trace().setSink(nullptr);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrameWithTouch);

}  // namespace

BENCHMARK_MAIN();
