#pragma once
// The third activity: playing with the fawn and feeding it. A bar of five item buttons slides
// in and leads through a fixed chain: a frisbee thrown by the girl, two ball games and two
// hoop games of the fawn, two rides of a toy car, then a table with nine foods carried one by
// one to the fawn's mouth; then the level-up menu. Each step opens the next one's gate when
// it ends (the table in EatingChain.cpp), so at most one gate is open at a time and nothing
// can be skipped. Nothing is stored: every visit starts again.
//
// Everything the child touches is one table on the toolkit's playfield: the twelve taps of
// the chain, then the nine foods to carry (EatingFeeding.cpp).

#include <array>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/nodes/Scene.h"
#include "game/activities/eating/EatingChain.h"
#include "game/toolkit/ActivityScene.h"

namespace engine {
class Sprite;
class Timeline;
}  // namespace engine

namespace game {

class GamePlaySceneEating : public ActivityScene {
public:
    static constexpr const char* kFile = "eating.csb";
    static constexpr int kButtons = 5;
    static constexpr int kFoods = 9;
    static constexpr int kDrink = 2;  // the third food is drunk, not eaten

    // The eating row of the frame's per-scene table.
    static FrameLayout frameLayout();

    GamePlaySceneEating();
    ~GamePlaySceneEating() override;

    static std::unique_ptr<GamePlaySceneEating> create();
    static std::unique_ptr<engine::Scene> createScene();
    bool init();

    void onEnter() override;

    const char* typeName() const override { return "GamePlaySceneEating"; }

    // ---- nodes (found by name at set-up; nullptr where the scene file lacks one) ----
    engine::Node* root = nullptr;  // the tree of "eating.csb"
    engine::Node* deer = nullptr;
    engine::Node* girl = nullptr;
    engine::Node* btns = nullptr;
    std::array<engine::Node*, kButtons> btn{};      // "btn1" ... "btn5"
    std::array<engine::Node*, kButtons> btnItem{};  // each one's "item" icon (looked up, not used)
    engine::Node* dummyFace = nullptr;
    engine::Node* dummyDeer = nullptr;
    engine::Node* dummyGirl = nullptr;
    engine::Node* car = nullptr;
    std::array<engine::Node*, kFoods> food{};
    engine::Sprite* hand = nullptr;  // the hint hand

    // ---- timelines (empty where their node is missing) ----
    engine::Handle<engine::Timeline> mainTimeline;
    engine::Handle<engine::Timeline> btnsTimeline;
    engine::Handle<engine::Timeline> deerPose;
    engine::Handle<engine::Timeline> deerBreathing;
    engine::Handle<engine::Timeline> girlPose;
    engine::Handle<engine::Timeline> girlBreathing;

    // ---- gates ----
    std::array<bool, kButtons> itemButtonOpen{};
    bool girlFrisbeeOpen = false;
    bool deerBallOpen1 = false, deerBallOpen2 = false;
    bool deerHoloOpen1 = false, deerHoloOpen2 = false;
    bool carOpen1 = false, carOpen2 = false;

    // ---- feeding ----
    std::array<int, kFoods> foodStartFrame{};  // 370 + 170 x index: each food's starting pose
    std::array<engine::Vec2, kFoods> foodHome{};  // recorded when the table has come
    std::array<bool, kFoods> foodOpen{};
    // The food in the child's hand (its index), or -1.
    int carriedFood() const;

    bool& gate(EatingGate g);
    engine::Node* targetNode(EatingTarget t) const;
    engine::Timeline* timelineOf(EatingTrack t) const;

    void playExpressionSound();
    void success();
    void showHand(HintPoint hint);
    void hideHand();

protected:
    void onBannerClosed() override;

private:
    void clearFlags();
    void findNodes();
    void startCharacter(engine::Node* character, const char* file, engine::Handle<engine::Timeline>& pose,
                        engine::Handle<engine::Timeline>& breathing);

    // The chain: a tap on an open row's target starts its step.
    void addChainTaps();
    void startStep(const EatingRow& row);
    void doMove(const EatingMove& move);

    // Feeding (EatingFeeding.cpp).
    void addFoods();
    void recordFoodHomes();
    void feed(int i);
    void theEnd();

    std::array<int, kFoods> foodRows_{};  // each food's row of the playfield
    std::unique_ptr<engine::Node> pendingRoot_;  // the tree, until it joins the layer on entry
    bool entered_ = false;
};

}  // namespace game
