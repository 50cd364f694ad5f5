#pragma once
// The wake-up scene on the shipped "awake.csb", played the way a child plays it: taps and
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
#include "game/activities/wakeup/GamePlaySceneWakeUp.h"
#include "game/activities/wakeup/WakeUpTools.h"
#include "game/app/SearchPaths.h"
#include "tests/game/ActivityFixture.h"
#include "tests/support/TestEngine.h"

namespace wakeup_fixture {

using engine::Vec2;
using game::GamePlaySceneWakeUp;
using game::WakeUpTool;

using activity_fixture::gameOptions;
using activity_fixture::kFrame;
using activity_fixture::namedScene;
using activity_fixture::optionsOver;

// The stages in play order; a stage is reached when its gate opens.
enum class Stage {
    Tape, Button1, Paste,
    Brush, Glass, EarCleaner, CircleRemover,
    Button4, Soap, Shower, Towel,
    Button5, Pencil1, Pencil2, Pencil3,
    Item1, Item2, Item3, Item4,
    End,  // the level-up menu is up
};

struct Rig : activity_fixture::ActivityRig {
    GamePlaySceneWakeUp* s = nullptr;
    double bannerPassedAt = -1;  // the frame in which the banner wait let the scene go
    Stage stage = Stage::Tape;   // the stage reach() stands at (once the banner is closed)

    enum class Entry {
        First,  // the first scene of the run: entered at once
        Fade,   // after a plain scene, through the game's 0.5 s fade
    };

    // Runs the scene and, unless told not to, closes the banner. With `overlay`, files there
    // are found before the shipped ones (a changed "awake.csb", say).
    explicit Rig(bool closeBannerNow = true, Entry entry = Entry::First, const std::filesystem::path& overlay = {})
        : ActivityRig(overlay) {
        auto scene = GamePlaySceneWakeUp::createScene();
        s = dynamic_cast<GamePlaySceneWakeUp*>(scene->getChildByName("GamePlaySceneWakeUp"));
        engine::Director& director = te.engine().director();
        if (entry == Entry::First) {
            director.runWithScene(std::move(scene));
        } else {
            director.runWithScene(namedScene("Plain"));
            director.replaceScene(std::move(scene), 0.5f);
        }
        if (closeBannerNow) closeBanner();
    }

    // What the banner's cross writes; the next 2 s poll then frees the scene.
    void closeBanner() {
        ASSERT_TRUE(runUntil([this] { return s->isRunning(); }, 1.0));  // entered: the wait runs
        settings().setBool("BigBannerCross", true);
        ASSERT_TRUE(runUntil([this] { return !s->sceneBusy; }, 2.1));
        bannerPassedAt = te.now();
    }

    // Moves a node so that the centre of its box lies at `designPoint`.
    static void moveCentreTo(engine::Node* n, Vec2 designPoint) {
        const Vec2 fromCentre = n->getPosition() - n->getBoundingBox().center();  // exact 0 for a point box
        n->setPosition(n->getParent()->convertToNodeSpace(designPoint) + fromCentre);
    }

    // ---- tools (by WakeUpTool::Index; the roles are the scene's own, not read from its table) ----
    struct ToolRole {
        const char* name;
        engine::Node* node;
        engine::Node* touchTarget;  // where the child picks it up
        engine::Node* zone;         // where it does its job
        bool& open;
    };
    ToolRole role(int index) {
        GamePlaySceneWakeUp& t = *s;
        switch (index) {
            case WakeUpTool::kBrush: return {"brush", t.brush, t.brush, t.dummyTeeth, t.brushOpen};
            case WakeUpTool::kGlass: return {"glass", t.glass, t.glass, t.dummyTeeth, t.glassOpen};
            case WakeUpTool::kERemover:
                return {"eRemover", t.eRemover, t.btn[1], t.dummyEar, t.eRemoverOpen};
            case WakeUpTool::kCRemover:
                return {"cRemover", t.cRemover, t.btn[2], t.dummyCirlce, t.cRemoverOpen};
            case WakeUpTool::kSoap: return {"soap", t.soap, t.soap, t.dummyFace, t.soapOpen};
            case WakeUpTool::kShower:
                return {"shower", t.shower, t.shower, t.dummyFace, t.showerOpen};
            case WakeUpTool::kTowel: return {"towel", t.towel, t.towel, t.dummyFace, t.towelOpen};
            default: {
                const int p = index - WakeUpTool::kPencil1;
                static const char* const names[] = {"pencil1", "pencil2", "pencil3"};
                return {names[p], t.pencil[p], t.pencil[p], t.dummyColor[p], t.pencilOpen[p]};
            }
        }
    }
    engine::Node* nodeOf(int index) { return role(index).node; }
    engine::Node* zoneOf(int index) { return role(index).zone; }
    bool isOpen(int index) { return role(index).open; }
    bool isDragging(int index) { return s->carryingTool(index); }

    // Touches the tool where the child picks it up; true if the touch was claimed.
    bool pickUp(int index) { return te.down(centreOf(role(index).touchTarget)); }
    // One move to the centre of the tool's drop zone, nudged ±1 in x each time so that the
    // finger really moves (a rub).
    void rubOnce(int index) {
        Vec2 p = centreOf(zoneOf(index));
        p.x += (rubSide_ = -rubSide_);
        te.move(p);
    }
    void rub(int index, int moves) {
        for (int i = 0; i < moves; ++i) rubOnce(index);
    }
    // Rubs until the job is finished; the number of moves it took (-1: never finished).
    int rubUntilDone(int index, int limit = 600) {
        for (int n = 1; n <= limit; ++n) {
            rubOnce(index);
            if (!isOpen(index)) return n;
        }
        return -1;
    }
    // A whole job: pick up, rub (or one contact for the glass), lift the finger.
    void doJob(int index) {
        ASSERT_TRUE(pickUp(index)) << role(index).name;
        ASSERT_TRUE(isDragging(index)) << role(index).name;
        ASSERT_GT(rubUntilDone(index), 0) << role(index).name;
        te.up(centreOf(zoneOf(index)));
    }

    // ---- basket items ----
    bool pickUpItem(int i) { return te.down(centreOf(s->item[i])); }
    void deliver(int i) {
        ASSERT_TRUE(pickUpItem(i)) << i;
        ASSERT_TRUE(s->carryingItem(i)) << i;
        te.move(centreOf(s->basket));
        ASSERT_FALSE(s->itemOpen[i]) << i;
        te.up(centreOf(s->basket));
    }

    // ---- stages ----
    bool gateOpen(Stage st) const {
        switch (st) {
            case Stage::Tape: return s->tapeOpen;
            case Stage::Button1: return s->btn1Open;
            case Stage::Paste: return s->pasteOpen;
            case Stage::Brush: return s->brushOpen;
            case Stage::Glass: return s->glassOpen;
            case Stage::EarCleaner: return s->eRemoverOpen;
            case Stage::CircleRemover: return s->cRemoverOpen;
            case Stage::Button4: return s->btn4Open;
            case Stage::Soap: return s->soapOpen;
            case Stage::Shower: return s->showerOpen;
            case Stage::Towel: return s->towelOpen;
            case Stage::Button5: return s->btn5Open;
            case Stage::Pencil1: return s->pencilOpen[0];
            case Stage::Pencil2: return s->pencilOpen[1];
            case Stage::Pencil3: return s->pencilOpen[2];
            case Stage::Item1: return s->itemOpen[0];
            case Stage::Item2: return s->itemOpen[1];
            case Stage::Item3: return s->itemOpen[2];
            case Stage::Item4: return s->itemOpen[3];
            case Stage::End: return te.find("LevelUp") != nullptr;
        }
        return false;
    }

    // The test played `st` itself; reach() goes on from the next stage.
    void played(Stage st) { stage = Stage(int(st) + 1); }

    // Plays on until `target`'s gate is open.
    void reach(Stage target) {
        playOn(stage, target, [this](Stage st) { return gateOpen(st); }, [this](Stage st) { playStage(st); }, 10.0, 20.0);
    }

    void playStage(Stage st) {
        switch (st) {
            case Stage::Tape: ASSERT_TRUE(tapOn(s->tape)); return;
            case Stage::Button1: ASSERT_TRUE(tapOn(s->btn[0])); return;
            case Stage::Paste: ASSERT_TRUE(tapOn(s->paste)); return;
            case Stage::Brush: doJob(WakeUpTool::kBrush); return;
            case Stage::Glass: doJob(WakeUpTool::kGlass); return;
            case Stage::EarCleaner: doJob(WakeUpTool::kERemover); return;
            case Stage::CircleRemover: doJob(WakeUpTool::kCRemover); return;
            case Stage::Button4: ASSERT_TRUE(tapOn(s->btn[3])); return;
            case Stage::Soap: doJob(WakeUpTool::kSoap); return;
            case Stage::Shower: doJob(WakeUpTool::kShower); return;
            case Stage::Towel: doJob(WakeUpTool::kTowel); return;
            case Stage::Button5: ASSERT_TRUE(tapOn(s->btn[4])); return;
            case Stage::Pencil1: doJob(WakeUpTool::kPencil1); return;
            case Stage::Pencil2: doJob(WakeUpTool::kPencil2); return;
            case Stage::Pencil3: doJob(WakeUpTool::kPencil3); return;
            case Stage::Item1: deliver(0); return;
            case Stage::Item2: deliver(1); return;
            case Stage::Item3: deliver(2); return;
            case Stage::Item4: deliver(3); return;
            case Stage::End: return;
        }
    }

    // ---- the trace ----
    bool gate() { return s->music.isSceneTouchEnable(); }

private:
    float rubSide_ = 1.f;
};

}  // namespace wakeup_fixture
