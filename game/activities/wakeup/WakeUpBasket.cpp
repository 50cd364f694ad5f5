// The wake-up scene's last stage: four things go into the basket one after the other, each
// taken by the basket on the first move whose box touches it; the fourth ends the activity.

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/wakeup/GamePlaySceneWakeUp.h"

namespace game {

using namespace engine;

namespace {
constexpr double kReturn = 0.2;  // the way home, and the offer again when it is there
const HintPoint kBasketHint{{160.f, 170.f}, HintFrom::Above};

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }
}  // namespace

bool GamePlaySceneWakeUp::carryingItem(int i) const {
    return i >= 0 && i < kItems && playfield.carriedRow() == itemRows_[i];
}

void GamePlaySceneWakeUp::addItems() {
    for (int i = 0; i < kItems; ++i) {
        Carry c;
        c.grip = [this, i] { return item[i]; };
        c.target = [this] { return basket; };
        c.open = [this, i] { return itemOpen[i]; };
        c.onPickUp = [this, i] {
            music.playEffect("sounds/selection.mp3");
            item[i]->setVisible(true);
            hold(mainTimeline, itemStartFrame[i]);
            currentItem = i;
            showHand(kBasketHint);
        };
        c.onCarried = [this] { touchTrail()->stopSystem(); };
        c.onDrop = [this, i] { deliverItem(i); };
        c.onLetGo = [this] {
            music.disableSceneTouch();
            hideHand();
        };
        c.back.seconds = kReturn;
        c.back.home = [this, i] { return itemHome[i]; };
        c.back.settle = kReturn;
        c.back.offerAgain = [this, i] {
            play(mainTimeline, numbered("itemAni", i + 1), true);
            reopenSceneTouch();
        };
        itemRows_[i] = playfield.add(std::move(c));
    }
}

// Runs as the last closing step of the third pencil. Only the first gate opens here; deliverItem
// opens each later one.
void GamePlaySceneWakeUp::startBasket() {
    play(mainTimeline, "itemAni1", true);
    itemOpen[0] = true;
    // A released item goes back here, not to where it was picked up.
    for (int i = 0; i < kItems; ++i)
        if (item[i]) itemHome[i] = item[i]->getPosition();
}

void GamePlaySceneWakeUp::deliverItem(int i) {
    hideHand();
    itemOpen[i] = false;
    // The item is not moved from here on: its "itemMove" animation carries it in.
    steps.run({{0.0, [this, i] {
                    play(mainTimeline, numbered("itemMove", i + 1), false);
                    music.playEffect("sounds/wakeUp/drag.mp3");
                }},
               {1.0, [this, i] {
                    if (i + 1 == kItems) {
                        theEnd();
                        return;
                    }
                    playExpressionSound();
                    burst();
                    itemOpen[i + 1] = true;
                    play(mainTimeline, numbered("itemAni", i + 2), true);
                }}},
              StepStart::NextFrame);
}

}  // namespace game
