#pragma once
// The first activity: the fawn's morning. An alarm clock wakes it, the tape plays music, then
// a bar of five task buttons leads through a fixed chain of jobs: toothpaste, brushing and
// rinsing, the ear, the marks on the face, the bath (soap, shower, towel), painting a picture
// with three pencils, and packing four things into a basket; then the level-up menu. Each
// stage opens the next one's gate when it ends, so at most one gate is open at a time and
// nothing can be skipped. Nothing is stored: every visit starts from the alarm.
//
// Everything the child touches is one table on the toolkit's playfield, in the order a began
// touch tests it: the tape, the task buttons and the toothpaste are tapped; the rubbing tools
// and the glass are carried to their spots (WakeUpTools.cpp), the four things to the basket
// (WakeUpBasket.cpp). What a finished stage does next is its chain of timed steps.

#include <array>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/nodes/Scene.h"
#include "game/toolkit/ActivityScene.h"

namespace engine {
class ParticleSystem;
class Sprite;
class Timeline;
}  // namespace engine

namespace game {

struct WakeUpTool;

class GamePlaySceneWakeUp : public ActivityScene {
public:
    static constexpr const char* kFile = "awake.csb";
    static constexpr int kItems = 4;
    static constexpr int kPencils = 3;
    static constexpr int kTools = 10;  // the rows of WakeUpTool::table()

    // The wake-up row of the frame's per-scene table.
    static FrameLayout frameLayout();

    GamePlaySceneWakeUp();
    ~GamePlaySceneWakeUp() override;

    // A new layer, built; nullptr only if the layer could not be set up.
    static std::unique_ptr<GamePlaySceneWakeUp> create();
    // The layer on a new plain scene.
    static std::unique_ptr<engine::Scene> createScene();
    bool init();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    const char* typeName() const override { return "GamePlaySceneWakeUp"; }

    // ---- nodes (all found by name at set-up; nullptr where the scene file lacks one) ----
    engine::Node* root = nullptr;  // the tree of "awake.csb"
    engine::Node* deer = nullptr;
    engine::Node* deerSofa = nullptr;
    engine::Node* girl = nullptr;
    engine::Node* clock = nullptr;  // rings through the main timeline only
    engine::Node* foam = nullptr;
    engine::Node* waterDrops = nullptr;
    engine::Node* earDust = nullptr;
    engine::Node* circle = nullptr;
    engine::Node* lipDust = nullptr;
    engine::Node* btns = nullptr;
    std::array<engine::Node*, 5> btn{};      // "btn1" ... "btn5"
    std::array<engine::Node*, 5> btnItem{};  // the "item" icon inside each button
    engine::Node* tape = nullptr;
    engine::Node* paste = nullptr;
    engine::Node* brush = nullptr;
    engine::Node* glass = nullptr;
    engine::Node* eRemover = nullptr;
    engine::Node* cRemover = nullptr;
    engine::Node* soap = nullptr;
    engine::Node* shower = nullptr;
    engine::Node* towel = nullptr;
    std::array<engine::Node*, kPencils> pencil{};
    engine::Node* bar = nullptr;
    engine::Node* bar1 = nullptr;
    engine::Node* dummyTeeth = nullptr;
    engine::Node* dummyEar = nullptr;
    engine::Node* dummyCirlce = nullptr;
    engine::Node* dummyFace = nullptr;
    std::array<engine::Node*, kPencils> dummyColor{};
    std::array<engine::Node*, 4> color{};  // "scenery/color1" ... "color4"
    engine::Node* basket = nullptr;
    std::array<engine::Node*, kItems> item{};
    engine::ParticleSystem* shwerParticle = nullptr;
    engine::ParticleSystem* bubbles = nullptr;
    engine::ParticleSystem* particleCircle = nullptr;
    engine::ParticleSystem* particleEar = nullptr;
    engine::ParticleSystem* particlePaste = nullptr;
    engine::ParticleSystem* paintStar = nullptr;
    engine::ParticleSystem* particleGuggle = nullptr;
    engine::Sprite* hand = nullptr;  // the hint hand

    // ---- timelines (empty where their node is missing) ----
    engine::Handle<engine::Timeline> mainTimeline;
    engine::Handle<engine::Timeline> btnsTimeline;
    engine::Handle<engine::Timeline> deerPose;
    engine::Handle<engine::Timeline> deerBreathing;
    engine::Handle<engine::Timeline> sofaPose;
    engine::Handle<engine::Timeline> sofaBreathing;
    engine::Handle<engine::Timeline> girlPose;
    engine::Handle<engine::Timeline> girlBreathing;

    // ---- gates: a one-shot permission, opened by the stage before ----
    bool tapeOpen = false;
    bool btn1Open = false;
    bool pasteOpen = false;
    bool btn4Open = false;
    bool btn5Open = false;
    bool brushOpen = false;
    bool glassOpen = false;
    bool eRemoverOpen = false;
    bool cRemoverOpen = false;
    bool soapOpen = false;
    bool showerOpen = false;
    bool towelOpen = false;
    std::array<bool, kPencils> pencilOpen{};
    bool rubSoundOn = false;  // the held tool's looping sound runs in this carry
    std::array<bool, kItems> itemOpen{};
    int currentItem = 0;  // the item last picked up
    std::array<engine::Vec2, kItems> itemHome{};
    std::array<int, kItems> itemStartFrame{};

    // Whether tool `index` (a WakeUpTool::Index) or item i is in the child's hand now.
    bool carryingTool(int index) const;
    bool carryingItem(int i) const;

    // One of the nine voice effects, drawn from the engine's random source.
    void playExpressionSound();
    // Restarts the success burst.
    void burst();

protected:
    void onBannerClosed() override;

private:
    friend struct WakeUpTool;

    void clearFlags();
    void findNodes();
    void startCharacter(engine::Node* character, const char* file, engine::Handle<engine::Timeline>& pose,
                        engine::Handle<engine::Timeline>& breathing);
    // The playfield's table, in the order a began touch tests it.
    void addThings();

    // The tap stages.
    void startMusic();
    void pasteDrops();
    // Task buttons 1, 4 and 5: the bar holds `barFrame`, the stage's things come in with
    // `comes`, and a second later the first of them is offered (`offer` loops, `nextGate`).
    void taskButtonStage(bool& gate, int barFrame, const char* comes, const char* offer, bool& nextGate);

    // The rubbing tools and the glass, rows [first, last) of the tools' table (WakeUpTools.cpp),
    // and what each does when it is taken, moved over its zone, done, let go and home again.
    void addTools(int first, int last);
    void holdTool(const WakeUpTool& tool);
    void rubOn(const WakeUpTool& tool);
    void finishTool(const WakeUpTool& tool);
    void toolLetGo(const WakeUpTool& tool);
    void toolAtHome(const WakeUpTool& tool);
    void offerAgain(const WakeUpTool& tool);

    // The basket (WakeUpBasket.cpp).
    void addItems();
    void startBasket();
    void deliverItem(int i);
    void theEnd();

    void showHand(HintPoint hint);
    void hideHand();

    std::unique_ptr<engine::Node> pendingRoot_;  // the tree, until it joins the layer on entry
    std::array<int, kTools> toolRows_{};
    std::array<int, kItems> itemRows_{};
    bool entered_ = false;
};

}  // namespace game
