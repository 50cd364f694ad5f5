// The eating scene's table: nine foods offered one at a time, each picked up, dragged to the
// fawn's mouth ("dummyFace") and eaten, or let go short and sliding home; the ninth ends the
// activity with the level-up menu.

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/eating/GamePlaySceneEating.h"
#include "game/frame/NodeLookup.h"
#include "game/reward/LevelUp.h"

namespace game {

using namespace engine;

namespace {
constexpr double kReturn = 0.2;
constexpr double kEating = 4.0;
constexpr double kBeforeMenu = 0.7;
constexpr double kAfterMenu = 0.5;
const HintPoint kMouthHint{{466.f, 312.f}, HintFrom::Below};

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }
}  // namespace

void GamePlaySceneEating::recordFoodHomes() {
    // A released food goes back here, not to where it was picked up.
    for (int i = 0; i < kFoods; ++i)
        if (food[i]) foodHome[i] = food[i]->getPosition();
}

void GamePlaySceneEating::pickUpFood(Vec2 point) {
    for (int i = 0; i < kFoods; ++i) {
        if (!foodOpen[i] || !hits(food[i], point)) continue;
        music.playEffect("sounds/selection.mp3");
        food[i]->setVisible(true);
        hold(mainTimeline, foodStartFrame[i]);
        currentFood = i;
        foodDragging[i] = true;
        showHand(kMouthHint);
        return;  // no later food is tested
    }
}

void GamePlaySceneEating::dragFood(Vec2 point) {
    const int i = currentFood;
    if (!foodOpen[i] || !foodDragging[i] || !food[i]) return;
    food[i]->setPosition(point);
    touchTrail()->stopSystem();
    if (dummyFace && food[i]->getBoundingBox().intersectsRect(dummyFace->getBoundingBox())) feed(i);
}

void GamePlaySceneEating::feed(int i) {
    hideHand();
    foodOpen[i] = false;
    foodDragging[i] = false;
    // The food stays where it touched the mouth; its "foodMove" animation eats it from there.
    runAction(Sequence::create(CallFunc::create([this, i] {
                                   play(mainTimeline, numbered("foodMove", i + 1), false);
                                   play(deerPose, "MainAni", false);
                                   music.playEffect(i == kDrink ? "sounds/eating/drink.mp3" : "sounds/eating/eat.mp3");
                               }),
                               DelayTime::create(kEating), CallFunc::create([this, i] {
                                   if (i + 1 == kFoods) {
                                       theEnd();
                                       return;
                                   }
                                   music.playRandomEffect("sounds/eating/speaking/", 4);
                                   if (ParticleSystem* b = successBurst()) b->resetSystem();
                                   foodOpen[i + 1] = true;
                                   play(mainTimeline, numbered("foodAni", i + 2), true);
                               })));
}

void GamePlaySceneEating::releaseFood() {
    const int i = currentFood;
    if (!foodDragging[i] || !food[i]) return;
    foodDragging[i] = false;
    music.disableSceneTouch();
    hideHand();
    food[i]->runAction(MoveTo::create(kReturn, foodHome[i]));
    runAction(Sequence::create(DelayTime::create(kReturn), CallFunc::create([this, i] {
                                   play(mainTimeline, numbered("foodAni", i + 1), true);
                                   reopenSceneTouch();
                               })));
}

void GamePlaySceneEating::onCovered() { releaseFood(); }

void GamePlaySceneEating::theEnd() {
    runAction(Sequence::create(
        CallFunc::create([this] {
            music.playEffect("sounds/completion.mp3");
            if (ParticleSystem* b = successBurst()) b->resetSystem();
            playExpressionSound();
        }),
        DelayTime::create(kBeforeMenu), CallFunc::create([this] {
            showLevelUp(kActivityNumber);
        }),
        DelayTime::create(kAfterMenu)));
}

}  // namespace game
