#pragma once
// The third activity: playing with the fawn and feeding it. A bar of five item buttons slides
// in and leads through a fixed chain: a frisbee thrown by the girl, two ball games and two
// hoop games of the fawn, two rides of a toy car, then a table with nine foods dragged one by
// one to the fawn's mouth; then the level-up menu. Each step opens the next one's gate when
// it ends (the table in EatingChain.cpp), so at most one gate is open at a time and nothing
// can be skipped. Nothing is stored: every visit starts again.

#include <array>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Scene.h"
#include "game/activities/eating/EatingChain.h"
#include "game/frame/SceneFrame.h"

namespace engine {
class Sprite;
class Timeline;
}  // namespace engine

namespace game {

class GamePlaySceneEating : public SceneFrame {
public:
    static constexpr const char* kFile = "eating.csb";
    static constexpr int kActivityNumber = 3;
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

    // ---- timelines ----
    engine::Timeline* mainTimeline = nullptr;
    engine::Timeline* btnsTimeline = nullptr;
    engine::Timeline* deerPose = nullptr;
    engine::Timeline* deerBreathing = nullptr;
    engine::Timeline* girlPose = nullptr;
    engine::Timeline* girlBreathing = nullptr;

    // ---- gates ----
    std::array<bool, kButtons> itemButtonOpen{};
    bool girlFrisbeeOpen = false;
    bool deerBallOpen1 = false, deerBallOpen2 = false;
    bool deerHoloOpen1 = false, deerHoloOpen2 = false;
    bool carOpen1 = false, carOpen2 = false;

    // ---- feeding ----
    std::array<int, kFoods> foodStartFrame{};  // 370 + 170 x index: each food's starting pose
    std::array<engine::Vec2, kFoods> foodHome{};  // recorded when the table has come
    int currentFood = 0;
    std::array<bool, kFoods> foodOpen{}, foodDragging{};

    bool& gate(EatingGate g);
    engine::Node* targetNode(EatingTarget t) const;
    engine::Timeline* timelineOf(EatingTrack t) const;


    void playExpressionSound();
    void success();
    void showHand(HintPoint hint);
    void hideHand();

protected:
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onBannerClosed() override;
    void goForward() override;
    void onCovered() override;

private:
    void clearFlags();
    void findNodes();
    void startCharacter(engine::Node* character, const char* file, engine::Timeline*& pose,
                        engine::Timeline*& breathing);

    // The chain: every row whose gate is open and whose target is under `point` starts.
    void testGates(engine::Vec2 point);
    void startStep(const EatingRow& row);
    void runMoves(const std::vector<EatingMove>& moves);
    void doMove(const EatingMove& move);

    // Feeding (EatingFeeding.cpp).
    void recordFoodHomes();
    void pickUpFood(engine::Vec2 point);
    void dragFood(engine::Vec2 point);
    void releaseFood();
    void feed(int i);
    void theEnd();

    std::unique_ptr<engine::Node> pendingRoot_;  // the tree, until it joins the layer on entry
    bool entered_ = false;
};

}  // namespace game
