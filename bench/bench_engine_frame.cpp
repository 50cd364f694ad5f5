// One frame of update (Director::mainLoop, no renderer) of a busy running scene: 10,000
// nodes, 2,000 running actions (drifts, pulses, eased sequences with callbacks) and 20
// looping timelines from a generated scene file. Goal: 1 ms or less on one core.
// The same mix at 200 nodes (40 actions, 1 timeline) gives the headless virtual clock's
// frames per second (goal: 20,000 or more); bench_headless has a plainer 200-node scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/textures/Texture.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace engine;

namespace {

// Written with the directory in front but loaded by the bare name, so the directory given to
// writeRig must be the one the engine reads its files from.
constexpr const char* kRigFile = "rig.csb";

// A small character: body with head and two legs, a tail with a tip (7 nodes), and a
// looping "walk" that keys five tracks of it with a few easings.
void writeRig(const fs::path& dir) {
    // Each node sits at (10, 10) in its parent. The body track's first and last keys hold that
    // same position, so the walk starts from rest.
    auto node = [](const char* name, json children = json::array()) {
        return json{{"name", name}, {"position", {10, 10}}, {"children", std::move(children)}};
    };
    json root = {{"type", "Node"},
                 {"children",
                  {node("body", {node("head"), node("legL"), node("legR")}), node("tail", {node("tip")})}}};
    // The first and last keys hold the same value, so the loop closes without a jump. The body,
    // for example, goes from y 10 at frame 0 to 16 at frame 30 and is back at 10 at frame 60. The
    // last key needs no easing, as no key follows it.
    auto track = [](const char* path, const char* property, json a, json b, const char* ease) {
        return json{{"node", path},
                    {"property", property},
                    {"keys",
                     {{{"frame", 0}, {"value", a}, {"ease", ease}},
                      {{"frame", 30}, {"value", b}, {"ease", ease}},
                      {{"frame", 60}, {"value", a}}}}};
    };
    json tracks = {track("body", "position", {10, 10}, {10, 16}, "cubicInOut"),
                   track("body/head", "rotation", -8, 8, "linear"),
                   track("body/legL", "rotation", 20, -20, "linear"),
                   track("tail", "scale", 1.0, 1.2, "expoInOut"),
                   track("tail/tip", "opacity", 255, 120, "linear")};
    // At 60 frames per second the 60-frame "walk" lasts one second. The extra braces around the
    // animation make an array holding one object.
    json doc = {{"format", "fawncare-scene"},
                {"version", 1},
                {"root", std::move(root)},
                {"timeline",
                 {{"fps", 60},
                  {"animations", {{{"name", "walk"}, {"start", 0}, {"end", 60}}}},
                  {"tracks", std::move(tracks)}}}};
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before anyone loads it.
    std::ofstream(dir / kRigFile) << doc.dump(2);
}

// Picks the kind by i modulo 3, so the mix stays even: 2,000 actions give 667 drifts, 667 pulses
// and 666 eased sequences. The callbacks keep a reference to `calls`, which must therefore outlive
// the returned action.
std::unique_ptr<Action> makeAction(int i, long& calls) {
    switch (i % 3) {
        case 0:  // drift
            // The two moves cancel out, so a node drifts around its place for any number of frames
            // without wandering off.
            return RepeatForever::create(
                Sequence::create(MoveBy::create(0.5, {3.f, -8.f}), MoveBy::create(0.5, {-3.f, 8.f})));
        case 1:  // pulse
            return RepeatForever::create(Sequence::create(ScaleTo::create(0.3, 1.15f), ScaleTo::create(0.3, 1.f)));
        default:  // eased sequence with callbacks
            // One round takes 0.4 + 0.3 + 0.1 + 0.3 = 1.1 s and raises `calls` twice. The move
            // targets are absolute: the first round starts from the node's own place, later ones
            // swing between (180, 100) and (200, 120).
            return RepeatForever::create(Sequence::create(
                EaseCubicActionInOut::create(MoveTo::create(0.4, {200.f, 120.f})), CallFunc::create([&calls] { ++calls; }),
                EaseBounceInOut::create(ScaleTo::create(0.3, 0.9f)), DelayTime::create(0.1),
                EaseExponentialInOut::create(MoveTo::create(0.3, {180.f, 100.f})),
                CallFunc::create([&calls] { ++calls; })));
    }
}

struct BusyScene {
    // The process id keeps two runs at the same time out of each other's files. Within one process
    // the scenes follow one another, each removing the directory when it ends.
    fs::path dir = fs::temp_directory_path() / ("fawncare-bench-engine-frame-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;
    // Not owned: each timeline belongs to the rig that runs it, so these pointers are good only
    // while the engine and its scene live.
    std::vector<Timeline*> timelines;
    long calls = 0;
    int nodes = 0;

    // Needs at least one action and enough room in nodeCount for the characters, the panels and
    // one leaf per action, because the stride below divides by actionCount and indexes the leaves.
    BusyScene(int nodeCount, int actionCount, int timelineCount) {
        fs::create_directories(dir);
        writeRig(dir);
        engine = std::make_unique<Engine>(EngineConfig{dir, dir / "writable", true});
        engine->setLogEcho(nullptr);
        auto scene = Scene::create();
        // The raw pointer is taken before the scene is moved into the director, and the tree is
        // then built under the running scene.
        Scene* root = scene.get();
        engine->director().runWithScene(std::move(scene));
        nodes = 1;
        // The characters with their timelines.
        Node* cast = root->addChild(Node::create(), 0, "cast");
        ++nodes;
        for (int i = 0; i < timelineCount; ++i) {
            Node* rig = cast->addChild(SceneReader::load(kRigFile));
            rig->setPosition({static_cast<float>(i * 45), 500.f});
            auto timeline = SceneReader::loadTimeline(kRigFile);
            Timeline* raw = timeline.get();
            rig->runAction(std::move(timeline));
            raw->play("walk", true);
            timelines.push_back(raw);
            // Must match the tree in writeRig: the root, body, head, two legs, tail and tip. A
            // node added there has to be counted here too.
            nodes += 7;
        }
        // Panels of sprites and plain nodes; every few nodes one runs an action.
        auto picture = Texture::solid(16, 16, 0xA0C8F0FF, "bench:tile");
        std::vector<Node*> all;
        Node* panel = nullptr;
        // Each pass adds exactly one node, so the total lands on nodeCount. Pass 0 makes a panel,
        // so `panel` is set before the first leaf needs it; each panel then takes up to 49 leaves.
        for (int i = 0; nodes < nodeCount; ++i) {
            if (i % 50 == 0) {
                panel = root->addChild(Node::create());
                // Panels form rows of 20. At i = 1050 the panel number is 21, which gives column 1
                // and row 1, so (48, 64).
                panel->setPosition({static_cast<float>((i / 50) % 20 * 48), static_cast<float>((i / 50) / 20 * 64)});
                ++nodes;
                continue;
            }
            Node* n = i % 2 ? static_cast<Node*>(panel->addChild(Sprite::createWithTexture(picture)))
                            : panel->addChild(Node::create());
            n->setPosition({static_cast<float>(i % 7 * 6), static_cast<float>(i % 5 * 9)});
            all.push_back(n);
            ++nodes;
        }
        // Spreads the actions over the leaves. With 10,000 nodes and 20 characters, 9,858 passes
        // make 198 panels and 9,660 leaves; 9,660 / 2,000 rounds down to 4, so every fourth leaf
        // runs one until they are handed out.
        const std::size_t stride = all.size() / static_cast<std::size_t>(actionCount);
        for (int i = 0; i < actionCount; ++i) all[static_cast<std::size_t>(i) * stride]->runAction(makeAction(i, calls));
        for (int i = 0; i < 60; ++i) engine->director().mainLoop();  // every kind in its steady cycle
    }
    ~BusyScene() {
        // The engine goes first, while `calls` still exists for the callbacks and before the
        // directory it was given is deleted. The error code keeps remove_all from throwing out of
        // the destructor.
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_BusySceneUpdateFrame(benchmark::State& state) {
    BusyScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    Director& director = s.engine->director();
    for (auto _ : state) director.mainLoop();
    state.counters["nodes"] = s.nodes;
    state.counters["actions"] = static_cast<double>(s.engine->actions().size());
    // The rate is node updates per second, and inverting it gives the time for one node: a 1 ms
    // frame of 10,000 nodes shows as 100 ns.
    state.counters["time/node"] = benchmark::Counter(static_cast<double>(state.iterations()) * s.nodes,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // A scene whose timelines had stopped, or whose callbacks never ran, would update faster and
    // flatter the result, so it is reported as an error instead.
    bool playing = true;
    for (Timeline* t : s.timelines) playing = playing && t->isPlaying();
    if (s.calls == 0 || !playing) state.SkipWithError("actions or timelines ended early");
}
BENCHMARK(BM_BusySceneUpdateFrame)
    ->ArgNames({"nodes", "actions", "timelines"})
    ->Args({10000, 2000, 20})
    ->Args({200, 40, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
