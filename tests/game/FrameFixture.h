/*
 * Provides a scene derived from game::SceneFrame and a rig that runs it, so that tests can drive
 * the frame through touches, settings and time. The scene's constructor builds the frame, its
 * controls and the snapshot, but keeps the node tree back until onEnter hands it to the frame. Rig
 * needs its engine first, then the search paths, then the scene. What the frame lets through to
 * the scene is counted there, in ownTests and bannerPassed.
 */
#pragma once
// A small scene built on the frame, laid out like the wake-up scene (camera, photo overlay,
// more-apps node in its tree), on an engine with every game service and the game's assets.

#include <memory>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/SearchPaths.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Snapshot.h"
#include "tests/support/TestEngine.h"

namespace frame_fixture {

class FixtureScene : public game::SceneFrame {
public:
    static game::FrameLayout wakeUpLikeLayout() {
        game::FrameLayout l;
        l.homePosition = {40, 400};
        l.homeZ = 2;
        l.homeTarget = [] {
            auto s = engine::Scene::create();
            auto layer = engine::Layer::create();
            layer->setName("HomeTarget");
            s->addChild(std::move(layer));
            return s;
        };
        l.forwardPosition = engine::Vec2{40, 320};
        l.forwardZ = 2;
        l.soundPosition = {40, 480};
        l.moreAppsNode = "moreApps";
        l.controlOrder = {game::FrameControl::Camera, game::FrameControl::SnapshotControls,
                          game::FrameControl::MoreApps, game::FrameControl::Home, game::FrameControl::Forward};
        l.emitters = {{"particles/DressUpEnd.plist", {480, 320}, 6}};
        return l;
    }

    explicit FixtureScene(game::FrameLayout layout = wakeUpLikeLayout()) : SceneFrame(std::move(layout)) {
        setName("FixtureScene");
        buildFrame();
        auto tree = engine::Node::create();
        tree->setName("tree");
        auto more = engine::Node::create();
        more->setName("moreApps");
        more->setContentSize({80, 80});
        more->setPosition(880, 560);
        tree->addChild(std::move(more));
        createFrameControls(tree.get());
        createSnapshot({{40, 260}, 3, 0.f, true, {}});
        pendingTree_ = std::move(tree);
    }

    // The tree is moved out on the first entry, so a later entry finds a null pointer and does not
    // call enterFrame again.
    void onEnter() override {
        SceneFrame::onEnter();
        if (pendingTree_) enterFrame(std::move(pendingTree_));
    }

    // The frame judges the touch first. Only one it answers with Continue is counted and claimed
    // here; for any other the scene returns false and ownTests stays as it was.
    bool onTouchBegan(engine::Touch& touch) override {
        engine::Vec2 p;
        if (frameTouchBegan(touch, p) != Routing::Continue) return false;
        ++ownTests;
        return true;
    }
    void onBannerClosed() override { ++bannerPassed; }

    int ownTests = 0;
    int bannerPassed = 0;

private:
    std::unique_ptr<engine::Node> pendingTree_;
};

struct Rig {
    testing_support::TestEngine te{testing_support::gameServicesOptions()};
    // Borrowed: the scene graph owns the fixture scene, so the pointer is good only while that
    // scene lives.
    FixtureScene* scene = nullptr;

    engine::SettingsStore& settings() { return te.engine().service<engine::SettingsStore>(); }

    explicit Rig(bool bannerClosed = false) {
        game::appendSearchPaths(te.engine().files());
        auto s = engine::Scene::create();
        scene = s->addChild(std::make_unique<FixtureScene>());
        te.engine().director().runWithScene(std::move(s));
        // The banner added on entry writes "BigBannerCross" false; closing it writes true.
        if (bannerClosed) closeBanner();
    }
    // Sets only the stored flag; the closing is noticed by polling, so time has to pass before
    // this returns.
    void closeBanner() {
        settings().setBool("BigBannerCross", true);
        te.advance(2.0);  // the next poll passes
    }
};

}  // namespace frame_fixture
