#pragma once
// The eating scene on the shipped "eating.csb", played the way a child plays it: taps and
// drags at the centres of the nodes' boxes, on the headless engine with every game service.
// `reach(stage)` plays every stage before `stage` and returns when its gate has opened.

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
#include "game/activities/eating/GamePlaySceneEating.h"
#include "game/app/SearchPaths.h"
#include "tests/game/ActivityFixture.h"
#include "tests/support/TestEngine.h"

namespace eating_fixture {

using engine::Vec2;
using game::GamePlaySceneEating;
using activity_fixture::kFrame;
using activity_fixture::namedScene;

// The stages in play order; a stage is reached when its gate opens.
enum class Stage {
    Button1, Girl, Button2, Ball1, Ball2, Button3, Holo1, Holo2, Button4, Car1, Car2, Button5,
    Food1, Food2, Food3, Food4, Food5, Food6, Food7, Food8, Food9,
    End,  // the level-up menu is up
};
inline constexpr int kFirstFood = int(Stage::Food1);

struct Rig : activity_fixture::ActivityRig {
    GamePlaySceneEating* s = nullptr;
    double bannerPassedAt = -1;  // the frame in which the banner wait let the scene go
    Stage stage = Stage::Button1;

    // Runs the scene and, unless told not to, closes the banner. With `overlay`, files there
    // are found before the shipped ones (a damaged "eating.csb", say).
    explicit Rig(bool closeBannerNow = true, const std::filesystem::path& overlay = {})
        : ActivityRig(overlay) {
        auto scene = GamePlaySceneEating::createScene();
        s = dynamic_cast<GamePlaySceneEating*>(scene->getChildByName("GamePlaySceneEating"));
        te.engine().director().runWithScene(std::move(scene));
        if (closeBannerNow) closeBanner();
    }

    // What the banner's cross writes; the next 2 s poll then frees the scene. The overlay
    // itself goes, so that its click on every touch does not mix with the scene's sounds.
    void closeBanner() {
        ASSERT_TRUE(runUntil([this] { return s->isRunning(); }, 1.0));
        settings().setBool("BigBannerCross", true);
        if (engine::Node* banner = te.find("BigBannerPromotion")) banner->removeFromParent();
        ASSERT_TRUE(runUntil([this] { return !s->sceneBusy; }, 2.1));
        bannerPassedAt = te.now();
    }

    // ---- foods ----
    bool pickUp(int i) { return te.down(centreOf(s->food[i])); }
    // Picked up, carried onto the mouth, let go.
    void feed(int i) {
        ASSERT_TRUE(pickUp(i)) << i;
        ASSERT_EQ(s->carriedFood(), i);
        te.move(centreOf(s->dummyFace));
        ASSERT_FALSE(s->foodOpen[i]) << i;
        te.up(centreOf(s->dummyFace));
    }

    // ---- stages ----
    bool gateOpen(Stage st) {
        const int n = int(st);
        if (n >= kFirstFood && n < kFirstFood + GamePlaySceneEating::kFoods) return s->foodOpen[n - kFirstFood];
        switch (st) {
            case Stage::Button1: return s->itemButtonOpen[0];
            case Stage::Girl: return s->girlFrisbeeOpen;
            case Stage::Button2: return s->itemButtonOpen[1];
            case Stage::Ball1: return s->deerBallOpen1;
            case Stage::Ball2: return s->deerBallOpen2;
            case Stage::Button3: return s->itemButtonOpen[2];
            case Stage::Holo1: return s->deerHoloOpen1;
            case Stage::Holo2: return s->deerHoloOpen2;
            case Stage::Button4: return s->itemButtonOpen[3];
            case Stage::Car1: return s->carOpen1;
            case Stage::Car2: return s->carOpen2;
            case Stage::Button5: return s->itemButtonOpen[4];
            case Stage::End: return te.find("LevelUp") != nullptr;
            default: return false;
        }
    }
    // The node a child taps to play `st`.
    engine::Node* targetOf(Stage st) const {
        switch (st) {
            case Stage::Button1: return s->btn[0];
            case Stage::Button2: return s->btn[1];
            case Stage::Button3: return s->btn[2];
            case Stage::Button4: return s->btn[3];
            case Stage::Button5: return s->btn[4];
            case Stage::Girl: return s->dummyGirl;
            case Stage::Ball1: case Stage::Ball2: case Stage::Holo1: case Stage::Holo2: return s->dummyDeer;
            case Stage::Car1: case Stage::Car2: return s->car;
            default: return s->food[int(st) - kFirstFood];
        }
    }
    // Every gate of the scene that is open now.
    int openGates() {
        int n = 0;
        for (int st = 0; st < int(Stage::End); ++st) n += gateOpen(Stage(st));
        return n;
    }

    void played(Stage st) { stage = Stage(int(st) + 1); }

    void reach(Stage target) {
        playOn(stage, target, [this](Stage st) { return gateOpen(st); }, [this](Stage st) { playStage(st); }, 10.0, 20.0);
    }

    void playStage(Stage st) {
        if (int(st) >= kFirstFood && st != Stage::End) {
            feed(int(st) - kFirstFood);
            return;
        }
        if (st != Stage::End) {
            ASSERT_TRUE(tapOn(targetOf(st)));
        }
    }

    // ---- the trace ----
    // "anim name" and "frame N" events on `node`, in order.
    std::vector<std::string> timelineOf(const std::string& node) const {
        std::vector<std::string> out;
        for (const auto& e : te.events()) {
            if (e.str("node") != node) continue;
            if (e.ev == "anim") out.push_back(e.str("name") + (e.flag("loop") ? " loop" : ""));
            if (e.ev == "frame") out.push_back("frame " + std::to_string(int(e.num("frame"))));
        }
        return out;
    }
    bool gate() { return s->music.isSceneTouchEnable(); }
};

}  // namespace eating_fixture
