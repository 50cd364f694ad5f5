#pragma once
// The first activity: the fawn's morning. An alarm clock wakes it, the tape plays music, then
// a bar of five task buttons leads through a fixed chain of jobs: toothpaste, brushing and
// rinsing, the ear, the marks on the face, the bath (soap, shower, towel), painting a picture
// with three pencils, and packing four things into a basket; then the level-up menu. Each
// stage opens the next one's gate when it ends, so at most one gate is open at a time and
// nothing can be skipped. Nothing is stored: every visit starts from the alarm.

#include <array>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/nodes/Scene.h"
#include "game/frame/SceneFrame.h"

namespace engine {
class ParticleSystem;
class Sprite;
class Timeline;
}  // namespace engine

namespace game {

struct WakeUpTool;

class GamePlaySceneWakeUp : public SceneFrame {
public:
    static constexpr const char* kFile = "awake.csb";
    static constexpr int kActivityNumber = 1;
    static constexpr int kItems = 4;
    static constexpr int kPencils = 3;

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

    // ---- timelines ----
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
    bool brushOpen = false, brushDragging = false;
    bool glassOpen = false, glassDragging = false;
    bool eRemoverOpen = false, eRemoverDragging = false;
    bool cRemoverOpen = false, cRemoverDragging = false;
    bool soapOpen = false, soapDragging = false;
    bool showerOpen = false, showerDragging = false;
    bool towelOpen = false, towelDragging = false;
    std::array<bool, kPencils> pencilOpen{}, pencilDragging{};
    bool rubSoundOn = false;  // the held tool's looping sound runs in this drag
    std::array<bool, kItems> itemOpen{}, itemDragging{};
    int currentItem = 0;
    std::array<engine::Vec2, kItems> itemHome{};
    std::array<int, kItems> itemStartFrame{};


    // One of the nine voice effects, drawn from the engine's random source.
    void playExpressionSound();
    // Restarts the success burst.
    void burst();

protected:
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onBannerClosed() override;
    void goForward() override;
    void onCovered() override;

private:
    friend struct WakeUpTool;

    void clearFlags();
    void findNodes();
    void startCharacter(engine::Node* character, const char* file, engine::Handle<engine::Timeline>& pose,
                        engine::Handle<engine::Timeline>& breathing);

    // The tap stages.
    void startMusic();
    // Task buttons 1, 4 and 5: the bar holds `barFrame`, the stage's things come in with
    // `comes`, and a second later the first of them is offered (`offer` loops, `nextGate`).
    void taskButtonStage(bool& gate, int barFrame, const char* comes, const char* offer, bool& nextGate);
    void pasteDrops();
    // The stage targets of a began touch at `point` (layer space).
    void testStageTargets(engine::Vec2 point);

    // Rubbing tools and the glass: one mechanism over the table in WakeUpTools.cpp.
    // Tests the pick-up of the table's tools [first, last) in their routing order.
    void pickUpTools(engine::Vec2 point, int first, int last);
    void dragTools(engine::Vec2 point);
    void releaseTools();
    void finishTool(const WakeUpTool& tool);
    void toolAtHome(const WakeUpTool& tool);

    // Basket items.
    void startBasket();
    void pickUpItem(engine::Vec2 point);
    void dragItem(engine::Vec2 point);
    void releaseItem();
    void deliverItem(int i);
    void theEnd();

    void showHand(HintPoint hint);
    void hideHand();

    std::unique_ptr<engine::Node> pendingRoot_;  // the tree, until it joins the layer on entry
    bool entered_ = false;
};

}  // namespace game
