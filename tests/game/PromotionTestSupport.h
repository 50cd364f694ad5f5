#pragma once
// Shared set-up of the promotion tests: an engine with every game service over the fixture
// assets (tests/fixtures/game) with the game's search paths, a running host scene to put
// overlays on, and readers for the trace.

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/TestEngine.h"

namespace promotion_test {

inline testing_support::TestEngineOptions gameOptions(const std::string& promoServer = "") {
    auto o = testing_support::gameServicesOptions(std::string(FAWNCARE_TEST_FIXTURES) + "/game");
    if (!promoServer.empty()) o.promoServer = promoServer;
    return o;
}

// What the game's launch appends after the default path.
inline void addGameSearchPaths(engine::Engine& e) {
    for (const char* p : {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"}) e.files().addSearchPath(p);
}

// Runs a scene holding one full-screen layer ("HostLayer") and returns the layer.
inline engine::Layer* runHostScene(engine::Engine& e) {
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    layer->setName("HostLayer");
    engine::Layer* raw = scene->addChild(std::move(layer));
    e.director().runWithScene(std::move(scene));
    return raw;
}

inline engine::SettingsStore& settingsOf(engine::Engine& e) { return e.service<engine::SettingsStore>(); }

// The "set" events of one key, in order.
inline std::vector<engine::TraceEvent> setsOf(const testing_support::TestEngine& te, const std::string& key) {
    std::vector<engine::TraceEvent> out;
    for (const auto& e : te.eventsOf("set"))
        if (e.str("key") == key) out.push_back(e);
    return out;
}

// Host calls as "method(arg)" ("method()" without an argument).
inline std::vector<std::string> hostCalls(const testing_support::TestEngine& te) {
    std::vector<std::string> out;
    for (const auto& e : te.eventsOf("host")) {
        const std::string arg = e.fields.contains("arg") ? std::to_string(e.fields["arg"].get<int>()) : "";
        out.push_back(e.str("method") + "(" + arg + ")");
    }
    return out;
}

inline std::vector<std::string> logLines(const testing_support::TestEngine& te) {
    std::vector<std::string> out;
    for (const auto& e : te.eventsOf("log")) out.push_back(e.str("text"));
    return out;
}

inline std::vector<std::string> animations(const testing_support::TestEngine& te) {
    std::vector<std::string> out;
    for (const auto& e : te.eventsOf("anim")) out.push_back(e.str("node") + ":" + e.str("name"));
    return out;
}

// One frame of game time, for comparing trace stamps.
constexpr double kFrame = engine::Director::kDefaultInterval;

}  // namespace promotion_test
