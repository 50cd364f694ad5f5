#pragma once
// The treatment scene on the shipped "Treatment.csb", played the way a child plays it: touches
// at the centres of the nodes' boxes, on the headless engine with every game service.
// `reach(stage)` plays every stage before `stage` and returns when `stage` is open. The
// selection screen and the eating scene are stand-ins registered under their class names.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/activities/treatment/GamePlaySceneTreatment.h"
#include "game/app/SearchPaths.h"
#include "game/reward/SceneTargets.h"
#include "tests/game/ActivityFixture.h"
#include "tests/support/TestEngine.h"

namespace treatment_fixture {

using engine::Vec2;
using game::TreatmentFamily;
using Family = game::TreatmentFamily;
using game::GamePlaySceneTreatment;

using activity_fixture::kFrame;
using activity_fixture::namedScene;
using activity_fixture::optionsOver;
inline constexpr double kHalfFrame = kFrame / 2;

// The stages in play order; a stage is reached when its target opens.
enum class Stage {
    Piece0, Piece1, Piece2, Piece3, Piece4, Piece5, Piece6,
    Nail0, Nail1, Nail2,
    Bandage, BloodPressure, XRay,
    Bone0, Bone1, Bone2, Bone3,
    Injection, Syrup, GridRemover,
    Colour, Brush,
    End,  // the level-up menu is up
};

struct Rig : activity_fixture::ActivityRig {
    GamePlaySceneTreatment* s = nullptr;
    Stage stage = Stage::Piece0;

    // With `overlay`, files there are found before the shipped ones (a changed scene file).
    explicit Rig(bool closeBannerNow = true, const std::filesystem::path& overlay = {}, Shipped shipped = Shipped::Behind)
        : ActivityRig(overlay, shipped) {
        game::SceneTargets& targets = game::SceneTargets::instance();
        targets.setSelection([] { return namedScene("GamePlaySceneSelection"); });
        targets.setActivity(2, [] { return GamePlaySceneTreatment::createScene(); });
        targets.setActivity(3, [] { return namedScene("GamePlaySceneEating"); });
        auto scene = GamePlaySceneTreatment::createScene();
        s = dynamic_cast<GamePlaySceneTreatment*>(scene->getChildByName("GamePlaySceneTreatment"));
        te.engine().director().runWithScene(std::move(scene));
        if (closeBannerNow) closeBanner();
    }

    void closeBanner() {
        settings().setBool("BigBannerCross", true);
        ASSERT_TRUE(runUntil([this] { return !s->sceneBusy; }, 2.1));
    }

    static bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

    // ---- the families ----
    static constexpr Family kFamilies[] = {Family::Pieces, Family::Nails, Family::Tools, Family::Bones};
    engine::Node* carried(Family f, int m) { return s->carried(f, m); }
    engine::Node* target(Family f, int m) { return s->target(f, m); }
    bool isOpen(Family f, int m) { return s->open(f, m); }
    bool isDragging(Family f, int m) { return s->carrying(f, m); }

    // Picks member m up, carries it onto its target (one move), lifts the finger.
    void dropOnTarget(Family f, int m) {
        ASSERT_TRUE(te.down(centreOf(carried(f, m)))) << int(f) << "/" << m;
        ASSERT_TRUE(isDragging(f, m)) << int(f) << "/" << m;
        te.move(centreOf(target(f, m)));
        ASSERT_FALSE(isOpen(f, m)) << int(f) << "/" << m;
        te.up(centreOf(target(f, m)));
    }

    // The brush on the house until the painting is finished; the number of moves (-1: never).
    int paintUntilDone(int limit = 400) {
        const Vec2 house = centreOf(s->colourHouse);
        for (int n = 1; n <= limit; ++n) {
            te.move({house.x + ((n % 2) ? 1.f : -1.f), house.y});
            if (!s->brushOpen) return n;
        }
        return -1;
    }

    bool paletteIn() const {
        const Vec2 c = centreOf(s->inner[0]);
        return c.y < 640 && !s->sceneBusy;
    }

    bool isOpen(Stage st) {
        const int n = static_cast<int>(st);
        if (st <= Stage::Piece6) return s->itemOpen[n];
        if (st <= Stage::Nail2) return s->nailOpen[n - int(Stage::Nail0)];
        if (st <= Stage::XRay) return s->toolOpen[n - int(Stage::Bandage)];
        if (st <= Stage::Bone3) return s->boneOpen[n - int(Stage::Bone0)];
        if (st <= Stage::GridRemover) return s->toolOpen[3 + n - int(Stage::Injection)];
        if (st == Stage::Colour) return paletteIn();
        if (st == Stage::Brush) return s->brushOpen;
        return te.find("LevelUp") != nullptr;
    }

    void playStage(Stage st) {
        const int n = static_cast<int>(st);
        if (st <= Stage::Piece6) return dropOnTarget(Family::Pieces, n);
        if (st <= Stage::Nail2) return dropOnTarget(Family::Nails, n - int(Stage::Nail0));
        if (st == Stage::Bandage) return dropOnTarget(Family::Tools, 0);
        if (st == Stage::BloodPressure) {
            ASSERT_TRUE(tapOn(s->btn[1]));
            return;
        }
        if (st == Stage::XRay) return dropOnTarget(Family::Tools, 2);
        if (st <= Stage::Bone3) return dropOnTarget(Family::Bones, n - int(Stage::Bone0));
        if (st == Stage::Injection) return dropOnTarget(Family::Tools, 3);
        if (st == Stage::Syrup) return dropOnTarget(Family::Tools, 4);
        if (st == Stage::GridRemover) {
            ASSERT_TRUE(tapOn(s->btn[5]));
            return;
        }
        if (st == Stage::Colour) {
            ASSERT_TRUE(tapOn(s->inner[1]));
            return;
        }
        if (st == Stage::Brush) {
            ASSERT_TRUE(te.down(centreOf(s->brush)));
            ASSERT_GT(paintUntilDone(), 0);
            te.up(centreOf(s->colourHouse));
        }
    }

    void played(Stage st) { stage = Stage(int(st) + 1); }

    void reach(Stage target) {
        playOn(stage, target, [this](Stage st) { return isOpen(st); }, [this](Stage st) { playStage(st); }, 10.0, 10.0);
    }

    // ---- the trace ----
    int count(const std::string& ev, const std::string& field, const std::string& value) const {
        int n = 0;
        for (const auto& e : te.eventsOf(ev)) n += field.empty() || e.str(field) == value;
        return n;
    }
    int cheers() const {
        int n = 0;
        for (const auto& e : te.eventsOf("effect")) n += e.str("file").rfind("sounds/TreatmentExp/", 0) == 0;
        return n;
    }
};

}  // namespace treatment_fixture
