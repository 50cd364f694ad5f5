// The eating scene's table: nine foods offered one at a time, each picked up and carried to
// the fawn's mouth ("dummyFace"), taken on the first move whose box touches the mouth's and
// eaten, or let go short and sliding home; the ninth ends the activity with the level-up menu.

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/eating/GamePlaySceneEating.h"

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

int GamePlaySceneEating::carriedFood() const {
    for (int i = 0; i < kFoods; ++i)
        if (playfield.carriedRow() == foodRows_[i]) return i;
    return -1;
}

void GamePlaySceneEating::recordFoodHomes() {
    // A released food goes back here, not to where it was picked up.
    for (int i = 0; i < kFoods; ++i)
        if (food[i]) foodHome[i] = food[i]->getPosition();
}

void GamePlaySceneEating::addFoods() {
    for (int i = 0; i < kFoods; ++i) {
        Carry c;
        c.grip = [this, i] { return food[i]; };
        c.target = [this] { return dummyFace; };
        c.open = [this, i] { return foodOpen[i]; };
        c.onPickUp = [this, i] {
            music.playEffect("sounds/selection.mp3");
            food[i]->setVisible(true);
            hold(mainTimeline, foodStartFrame[i]);  // its call for attention stops: its starting pose
            showHand(kMouthHint);
        };
        c.onCarried = [this] { touchTrail()->stopSystem(); };
        c.onDrop = [this, i] { feed(i); };
        c.onLetGo = [this] {
            music.disableSceneTouch();  // no new touch while it slides home
            hideHand();
        };
        c.back.seconds = kReturn;
        c.back.home = [this, i] { return foodHome[i]; };
        c.back.settle = kReturn;
        c.back.offerAgain = [this, i] {
            play(mainTimeline, numbered("foodAni", i + 1), true);
            reopenSceneTouch();
        };
        foodRows_[i] = playfield.add(std::move(c));
    }
}

void GamePlaySceneEating::feed(int i) {
    hideHand();
    foodOpen[i] = false;
    // The food stays where it touched the mouth; its "foodMove" animation eats it from there.
    steps.run(
        {
            {0.0, [this, i] {
                 play(mainTimeline, numbered("foodMove", i + 1), false);
                 play(deerPose, "MainAni", false);
                 music.playEffect(i == kDrink ? "sounds/eating/drink.mp3" : "sounds/eating/eat.mp3");
             }},
            {kEating, [this, i] {
                 if (i + 1 == kFoods) {
                     theEnd();
                     return;
                 }
                 music.playRandomEffect("sounds/eating/speaking/", 4);
                 if (ParticleSystem* b = successBurst()) b->resetSystem();
                 foodOpen[i + 1] = true;
                 play(mainTimeline, numbered("foodAni", i + 2), true);
             }},
        },
        StepStart::NextFrame);
}

void GamePlaySceneEating::theEnd() {
    steps.run(
        {
            {0.0, [this] {
                 music.playEffect("sounds/completion.mp3");
                 if (ParticleSystem* b = successBurst()) b->resetSystem();
                 playExpressionSound();
             }},
            {kBeforeMenu, [this] { endWithLevelUp(); }},
            {kBeforeMenu + kAfterMenu, [] {}},  // the scene's chain lasts as long as the menu's coming
        },
        StepStart::NextFrame);
}

}  // namespace game
