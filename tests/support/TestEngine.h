#pragma once
// A fresh engine per test: temporary writable folder, the project's assets as the default
// path, the trace recorded in memory, headless. Advance game time, inject touches and keys
// in design units, find nodes by path, read the trace as structured events.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Trace.h"
#include "engine/core/Engine.h"
#include "engine/events/Touch.h"

namespace engine {
class Node;
class Scene;
class SdlRenderer;
}  // namespace engine

namespace testing_support {

enum class TestSettings { None, Memory, Sqlite };

struct TestEngineOptions {
    std::filesystem::path assetRoot = FAWNCARE_TEST_ASSETS;
    bool quietLog = true;  // log lines go to the trace only
    // The SettingsStore installed (Sqlite: "settings.db" in the temporary writable folder).
    TestSettings settings = TestSettings::None;
    bool silentAudio = false;  // install a SilentAudio as the AudioEngine
    // Everything the game needs, as the headless program has it: the SQLite settings store,
    // silent audio, the real HTTP client and downloader, URL opener, host bridge with the
    // desktop methods, build settings (promoServer below), an offscreen renderer and screen
    // capture. Frames then wait for network work first, as the headless program does.
    bool gameServices = false;
    std::string promoServer = "http://127.0.0.1:9";  // nothing listens there: feeds fail fast
};

// The usual set-ups: every game service over `assetRoot`; the assets of
// tests/fixtures/<folder> with the given settings store and, if asked, silent audio.
TestEngineOptions gameServicesOptions(std::filesystem::path assetRoot = FAWNCARE_TEST_ASSETS);
TestEngineOptions fixtureOptions(const std::string& folder, TestSettings settings = TestSettings::None,
                                 bool silentAudio = false);

class TestEngine {
public:
    explicit TestEngine(TestEngineOptions options = {});
    ~TestEngine();

    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& writableDir() const { return writable_; }

    // Runs frames of 1/30 s until `seconds` more game time has passed (rounded up).
    void advance(double seconds);
    void frames(int count);
    double now() const;

    // Input in design units; each event is handled in a frame of its own, as in a script.
    bool touch(engine::TouchPhase phase, engine::Vec2 p);
    bool down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    void cancel(engine::Vec2 p);
    bool tap(engine::Vec2 p);
    void key(int code);

    // Node lookup as in scripts: first name depth-first from the running scene, then direct
    // children. nullptr when nothing matches.
    engine::Node* find(std::string_view path) const;
    // Centre of the node's bounding box in design space.
    engine::Vec2 centreOf(std::string_view path) const;
    bool tapNode(std::string_view path);

    const std::vector<engine::TraceEvent>& events() const;
    std::vector<engine::TraceEvent> eventsOf(std::string_view ev) const;
    void clearEvents();

    // The offscreen renderer (gameServices only), for screenshots in tests.
    engine::SdlRenderer* renderer() const { return renderer_.get(); }

private:
    std::filesystem::path writable_;
    std::unique_ptr<engine::SdlRenderer> renderer_;  // outlives nothing: the engine goes first
    std::unique_ptr<engine::Engine> engine_;
    bool waitForNetwork_ = false;
};

}  // namespace testing_support
