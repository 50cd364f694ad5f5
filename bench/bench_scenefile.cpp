// Scene-file loading and timeline playback on a generated file of 500 nodes with a
// 5,000-key timeline (goal: a cold load, parse included, in 10 ms or less).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/textures/TextureCache.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kGroups = 50;
constexpr int kPerGroup = 9;  // 1 root + 50 groups + 450 leaves = 501 nodes
// Must stay within kGroups * kPerGroup (450), or writeScene would name leaves that do not exist;
// 250 tracks over 50 groups reach leaf0 to leaf4 of each group.
constexpr int kTracks = 250;
constexpr int kKeysPerTrack = 20;  // 5,000 keys
constexpr const char* kFile = "big.csb";         // indented, as a person would read it
constexpr const char* kCompactFile = "big-compact.csb";

void writeTinyPng(const fs::path& path) {
    // A 1x1 opaque white PNG.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4,
        0x89, 0x00, 0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0x0F, 0x04, 0x00,
        0x09, 0xFB, 0x03, 0xFD, 0x68, 0xFA, 0x1C, 0xCC, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44,
        0xAE, 0x42, 0x60, 0x82};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
}

// Builds one document in memory and writes it twice, so the two files differ only in whitespace
// and their load times compare the cost of parsing it.
void writeScene(const fs::path& dir) {
    json groups = json::array();
    for (int g = 0; g < kGroups; ++g) {
        json leaves = json::array();
        for (int i = 0; i < kPerGroup; ++i) {
            json leaf = {{"name", "leaf" + std::to_string(i)},
                         {"position", {i * 10, g * 12}},
                         {"scale", 1.0},
                         {"rotation", i * 3},
                         {"opacity", 255},
                         {"z", i % 3}};
            // Leaves 0, 3 and 6 of each group become sprites, 150 in all, and they share one
            // picture; the others carry no type or file.
            if (i % 3 == 0) {
                leaf["type"] = "Sprite";
                leaf["file"] = "pic.png";
            }
            leaves.push_back(std::move(leaf));
        }
        groups.push_back({{"name", "group" + std::to_string(g)},
                          {"position", {g * 18, 40}},
                          {"anchor", {0.5, 0.5}},
                          {"children", std::move(leaves)}});
    }
    const char* props[] = {"position", "scale", "rotation", "opacity", "color"};
    json tracks = json::array();
    // Track t animates leaf t / 50 of group t % 50, so no two tracks share a node. As 50 is a
    // multiple of 5, a group's tracks all have the same property: t = 57 gives rotation on
    // group7/leaf1, and t = 7 gives rotation on group7/leaf0.
    for (int t = 0; t < kTracks; ++t) {
        const std::string prop = props[t % 5];
        json keys = json::array();
        for (int k = 0; k < kKeysPerTrack; ++k) {
            json value;
            // The values stay in range for 20 keys: at k = 19 opacity is 65 and the colour is 160,
            // 200, 157. Opacity would turn negative from k = 26, so raising kKeysPerTrack needs
            // gentler slopes.
            if (prop == "position") value = {k * 2.5, t * 1.5};
            else if (prop == "scale") value = {1.0 + k * 0.01, 1.0 - k * 0.01};
            else if (prop == "rotation") value = k * 4.5;
            else if (prop == "opacity") value = 255 - k * 10;
            else value = {255 - k * 5, 200, 100 + k * 3};
            // The last key falls on frame 19 * 30 = 570, inside the duration of 600. Every fourth
            // key, from the first on, is constant and the rest are linear, so playback meets both
            // kinds.
            keys.push_back({{"frame", k * 30}, {"value", std::move(value)}, {"ease", k % 4 ? "linear" : "constant"}});
        }
        tracks.push_back({{"node", "group" + std::to_string(t % kGroups) + "/leaf" + std::to_string(t / kGroups)},
                          {"property", prop},
                          {"keys", std::move(keys)}});
    }
    json animations = json::array();
    // Ten ranges of 60 frames, 0-59 up to 540-599, cover the timeline without overlapping.
    for (int a = 0; a < 10; ++a)
        animations.push_back({{"name", "anim" + std::to_string(a)}, {"start", a * 60}, {"end", a * 60 + 59}});
    json doc = {{"format", "fawncare-scene"},
                {"version", 1},
                {"root", {{"type", "Layer"}, {"children", std::move(groups)}}},
                {"timeline", {{"fps", 60}, {"duration", 600}, {"animations", std::move(animations)},
                              {"tracks", std::move(tracks)}}}};
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // the engine is created.
    std::ofstream(dir / kFile) << doc.dump(2);
    std::ofstream(dir / kCompactFile) << doc.dump();
}

// One engine over a generated asset folder for the whole run.
struct Fixture {
    fs::path dir;
    std::unique_ptr<engine::Engine> engine;

    Fixture() {
        // The process id keeps two runs at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("fawncare-bench-scenefile-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        writeTinyPng(dir / "pic.png");
        writeScene(dir);
        // The second folder lies inside dir, so removing dir clears it too.
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir, dir / "writable", true});
        engine->setLogEcho(nullptr);
    }
    ~Fixture() {
        // Members are destroyed only after this body, so without the reset the engine would still
        // be alive while its folder is deleted. The error code keeps a failed removal from
        // throwing out of the destructor.
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Built on the first call and shared by the benchmarks until the program exits, so what one leaves
// in the engine's caches is there for the next.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Arg 0: the indented file, 1: the compact one.
void BM_LoadCold(benchmark::State& state) {
    auto& e = *fixture().engine;
    const char* file = state.range(0) ? kCompactFile : kFile;
    state.counters["file_kB"] = static_cast<double>(fs::file_size(fixture().dir / file)) / 1024.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Both caches are emptied on each pass, with the clock stopped; otherwise only the first
        // pass would be cold.
        e.singleton<engine::SceneDocumentCache>().clear();
        e.textures().removeAllTextures();
        state.ResumeTiming();
        auto root = engine::SceneReader::load(file);
        auto timeline = engine::SceneReader::loadTimeline(file);
        benchmark::DoNotOptimize(root.get());
        benchmark::DoNotOptimize(timeline.get());
        state.PauseTiming();
        root.reset();  // not part of loading
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadCold)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadWarm(benchmark::State& state) {
    auto& e = *fixture().engine;
    // Clearing and then loading once gives the same starting point whether or not the cold
    // benchmark ran first, and keeps the first parse out of the timing.
    e.singleton<engine::SceneDocumentCache>().clear();
    engine::SceneReader::loadTimeline(kFile);
    for (auto _ : state) {
        auto root = engine::SceneReader::load(kFile);
        auto timeline = engine::SceneReader::loadTimeline(kFile);
        benchmark::DoNotOptimize(root.get());
        benchmark::DoNotOptimize(timeline.get());
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadWarm)->Unit(benchmark::kMillisecond);

// A game frame with every track of the timeline playing.
void BM_TimelineFrame(benchmark::State& state) {
    auto& e = *fixture().engine;
    auto scene = engine::Scene::create();
    // The raw pointer stays good after the scene is moved below, since the move hands over the
    // same scene object with its children.
    engine::Node* root = scene->addChild(engine::SceneReader::load(kFile));
    e.director().runWithScene(std::move(scene));
    auto* timeline = static_cast<engine::Timeline*>(root->runAction(engine::SceneReader::loadTimeline(kFile)));
    timeline->gotoFrameAndPlay(0, true);
    for (auto _ : state) e.director().mainLoop();
    // Read after the loop, so the timeline must still be running then; the figure shows that
    // playback advanced.
    state.counters["frame"] = timeline->getCurrentFrame();
}
BENCHMARK(BM_TimelineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
