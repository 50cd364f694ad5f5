/*
 * Runs a headless engine in a temporary folder of its own and drives it one main-loop pass at a
 * time. The options decide which services are installed; the constructor fills gaps when the full
 * game set is asked for. Input is never dispatched directly: it is posted to the director and a
 * frame is run to handle it, so every touch or key event also moves the game on by a frame. Node
 * helpers look a path up in the running scene and feed the same touch route, and the recorded
 * trace shows what happened.
 */
#include "tests/support/TestEngine.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "engine/capture/ScreenCapture.h"
#include "engine/render/SdlRenderer.h"
#include "host/NodePath.h"
#include "host/services/AppConfigDefaults.h"
#include "host/services/DesktopServices.h"
#include "tests/support/FeedServer.h"
#include "tests/support/TempDir.h"

namespace testing_support {

namespace fs = std::filesystem;

// Leaves `settings` at None and `silentAudio` false; the constructor still installs a SQLite store
// and silent audio because `gameServices` is set.
TestEngineOptions gameServicesOptions(std::filesystem::path assetRoot) {
    TestEngineOptions o;
    o.assetRoot = std::move(assetRoot);
    o.gameServices = true;
    return o;
}

// `gameServices` stays false here, so these engines have no renderer and their frames do not wait
// for network work.
TestEngineOptions fixtureOptions(const std::string& folder, TestSettings settings, bool silentAudio) {
    TestEngineOptions o;
    o.assetRoot = std::string(FAWNCARE_TEST_FIXTURES) + "/" + folder;
    o.settings = settings;
    o.silentAudio = silentAudio;
    return o;
}

TestEngine::TestEngine(TestEngineOptions options) : writable_(makeTempDir()) {
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{options.assetRoot, writable_, true});
    if (options.quietLog) engine_->setLogEcho(nullptr);
    engine_->trace().setRecording(true);
    if (options.settings == TestSettings::Memory)
        engine_->setService<engine::SettingsStore>(std::make_unique<engine::MemorySettingsStore>());
    else if (options.settings == TestSettings::Sqlite)
        engine_->setService<engine::SettingsStore>(std::make_unique<engine::SqliteSettingsStore>(writable_));
    if (options.silentAudio) engine_->setService<engine::AudioEngine>(std::make_unique<engine::SilentAudio>());
    if (options.gameServices) {
        // Fills in only what was not chosen above: an explicit Memory store stays in place, and
        // None becomes SQLite.
        if (options.settings == TestSettings::None)
            engine_->setService<engine::SettingsStore>(std::make_unique<engine::SqliteSettingsStore>(writable_));
        if (!options.silentAudio)
            engine_->setService<engine::AudioEngine>(std::make_unique<engine::SilentAudio>());
        std::string error;
        auto config = host::makeAppConfig({options.promoServer, std::nullopt}, &error);
        host::installDesktopServices(*engine_, std::move(config));
        renderer_ = engine::SdlRenderer::createOffscreen(engine_->director());
        engine_->director().setRenderer(renderer_.get());
        engine_->setService<engine::ScreenCapture>(std::make_unique<engine::ScreenCapture>(*engine_));
        waitForNetwork_ = true;
    }
}

TestEngine::~TestEngine() {
    // The director holds a plain pointer to the renderer, so the engine goes before it. The folder
    // goes last, once the engine that was given it is gone.
    engine_.reset();
    renderer_.reset();
    std::error_code ec;
    // The error_code overload reports a failed removal through `ec`, so it does not throw out of
    // the destructor.
    fs::remove_all(writable_, ec);
}

void TestEngine::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Waits inside the loop, not once before it, so that work started by one frame is waited
        // for before the next.
        if (waitForNetwork_) waitForPendingWork(*engine_);
        engine_->director().mainLoop();
    }
}

void TestEngine::advance(double seconds) {
    const double interval = engine_->director().getAnimationInterval();
    // The small subtraction keeps a quotient that rounding left just above a whole number from
    // costing one more frame. At 1/30 s, 1 s gives 30 frames, 0.05 s gives 1.5 and so 2, and 0
    // gives none.
    frames(static_cast<int>(std::ceil(seconds / interval - 1e-9)));
}

double TestEngine::now() const { return engine_->director().getTime(); }

bool TestEngine::touch(engine::TouchPhase phase, engine::Vec2 p) {
    // The posted closure writes to this local by reference, so the frame that runs it must come
    // before the return.
    bool claimed = false;
    engine_->director().postInput([this, phase, p, &claimed] {
        claimed = engine_->events().dispatchTouch(phase, p);
    });
    frames(1);
    return claimed;
}

bool TestEngine::down(engine::Vec2 p) { return touch(engine::TouchPhase::Began, p); }
void TestEngine::move(engine::Vec2 p) { touch(engine::TouchPhase::Moved, p); }
void TestEngine::up(engine::Vec2 p) { touch(engine::TouchPhase::Ended, p); }
void TestEngine::cancel(engine::Vec2 p) { touch(engine::TouchPhase::Cancelled, p); }

// The release is sent even when nothing claimed the press, and the result is the press's. A tap
// takes two frames.
bool TestEngine::tap(engine::Vec2 p) {
    bool claimed = down(p);
    up(p);
    return claimed;
}

// Sends the press and then the release, each in its own frame, so code that looks at keys once a
// frame can see the key held.
void TestEngine::key(int code) {
    for (bool pressed : {true, false}) {
        engine_->director().postInput([this, code, pressed] {
            engine_->events().dispatchKey(static_cast<engine::KeyCode>(code), pressed);
        });
        frames(1);
    }
}

engine::Node* TestEngine::find(std::string_view path) const {
    return host::findNodeByPath(engine_->director().getRunningScene(), path);
}

engine::Vec2 TestEngine::centreOf(std::string_view path) const {
    engine::Node* n = find(path);
    // A missing node gives a default Vec2 and no test failure, unlike tapNode.
    return n ? host::designCentreOf(*n) : engine::Vec2{};
}

bool TestEngine::tapNode(std::string_view path) {
    // As a script's tap-node: a node a child could not touch fails the test.
    engine::Node* n = find(path);
    if (!n) {
        ADD_FAILURE() << "tapNode: no node " << path;
        return false;
    }
    // An empty reason means that the node can be touched.
    if (const std::string why = host::whyUntouchable(*n); !why.empty()) {
        ADD_FAILURE() << "tapNode: a child cannot touch node " << path << ": " << why;
        return false;
    }
    return tap(host::designCentreOf(*n));
}

const std::vector<engine::TraceEvent>& TestEngine::events() const { return engine_->trace().events(); }

// Copies the matching events in recorded order; events() itself hands out a reference.
std::vector<engine::TraceEvent> TestEngine::eventsOf(std::string_view ev) const {
    std::vector<engine::TraceEvent> out;
    for (const auto& e : events())
        if (e.ev == ev) out.push_back(e);
    return out;
}

void TestEngine::clearEvents() { engine_->trace().clearEvents(); }

}  // namespace testing_support
