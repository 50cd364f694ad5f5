#pragma once
// What the activity fixtures share: a headless engine with every game service, over the
// shipped assets or over an overlay in front of them, touches at the centres of the nodes'
// boxes, and readings of the trace.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/SearchPaths.h"
#include "tests/support/TestEngine.h"

namespace activity_fixture {

using engine::Vec2;

inline constexpr double kFrame = 1.0 / 30;

// A scene whose only layer carries `layerName` (a stand-in for another screen).
inline std::unique_ptr<engine::Scene> namedScene(const std::string& layerName) {
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    layer->setName(layerName);
    scene->addChild(std::move(layer));
    return scene;
}

inline testing_support::TestEngineOptions gameOptions() { return testing_support::gameServicesOptions(); }

inline testing_support::TestEngineOptions optionsOver(const std::filesystem::path& overlay) {
    testing_support::TestEngineOptions o = gameOptions();
    if (!overlay.empty()) o.assetRoot = overlay;
    return o;
}

struct ActivityRig {
    testing_support::TestEngine te;

    // With `overlay`, files there are found first (a changed scene file, say), then the
    // shipped ones unless told otherwise.
    enum class Shipped { Behind, None };
    explicit ActivityRig(const std::filesystem::path& overlay = {}, Shipped shipped = Shipped::Behind)
        : te(optionsOver(overlay)) {
        game::appendSearchPaths(te.engine().files());
        if (!overlay.empty() && shipped == Shipped::Behind) {
            const std::filesystem::path assets = FAWNCARE_TEST_ASSETS;
            te.engine().files().addSearchPath(assets.string());
            for (const char* path : game::kSearchPaths) te.engine().files().addSearchPath((assets / path).string());
        }
    }

    engine::SettingsStore& settings() { return te.engine().service<engine::SettingsStore>(); }

    // Runs frames until `done` holds (checked before every frame); false if `limit` seconds
    // pass first.
    bool runUntil(const std::function<bool()>& done, double limit) {
        const double end = te.now() + limit + 1e-9;
        while (!done()) {
            if (te.now() > end) return false;
            te.frames(1);
        }
        return true;
    }

    // Plays on from `stage` until `target`'s gate is open: waits for each stage's gate
    // (`open`), plays the stage (`play`) and goes on to the next. The first gate is given
    // `firstLimit` seconds, the others `limit`.
    template <class Stage, class Open, class Play>
    void playOn(Stage& stage, Stage target, Open open, Play play, double firstLimit, double limit) {
        ASSERT_TRUE(runUntil([&] { return open(stage); }, firstLimit)) << "stage " << int(stage);
        while (stage != target) {
            ASSERT_NO_FATAL_FAILURE(play(stage));
            stage = Stage(int(stage) + 1);
            ASSERT_TRUE(runUntil([&] { return open(stage); }, limit)) << "stage " << int(stage);
        }
    }

    // Centre of a node's box, in design space (where a finger touches it).
    static Vec2 centreOf(const engine::Node* n) {
        const Vec2 c = n->getBoundingBox().center();
        return n->getParent() ? n->getParent()->convertToWorldSpace(c) : c;
    }
    bool tapOn(const engine::Node* n) { return te.tap(centreOf(n)); }

    // ---- the trace ----
    // Files of the effects started since the last clearEvents.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : te.eventsOf("effect")) out.push_back(e.str("file"));
        return out;
    }
    int effectCount(const std::string& file) const {
        int n = 0;
        for (const auto& e : te.eventsOf("effect")) n += e.str("file") == file;
        return n;
    }
    // Names of the animations played on `node` since the last clearEvents.
    std::vector<std::string> anims(const std::string& node) const {
        std::vector<std::string> out;
        for (const auto& e : te.eventsOf("anim"))
            if (e.str("node") == node) out.push_back(e.str("name"));
        return out;
    }
    // Time of the first event of kind `ev` with `field` == `value` (any, with no `field`) at or
    // after `from`; -1: none.
    double timeOf(const std::string& ev, const std::string& field, const std::string& value, double from = 0) const {
        for (const auto& e : te.eventsOf(ev))
            if (e.t >= from - 1e-9 && (field.empty() || e.str(field) == value)) return e.t;
        return -1.0;
    }
};

}  // namespace activity_fixture
