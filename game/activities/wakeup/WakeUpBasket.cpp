// The wake-up scene's last stage: four things go into the basket one after the other; the
// fourth ends the activity.

#include <string>

#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/wakeup/GamePlaySceneWakeUp.h"
#include "game/frame/NodeLookup.h"

namespace game {

using namespace engine;

namespace {
constexpr double kReturn = 0.2;
const HintPoint kBasketHint{{160.f, 170.f}, HintFrom::Above};

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }
}  // namespace

void GamePlaySceneWakeUp::startBasket() {
    play(mainTimeline, "itemAni1", true);
    itemOpen[0] = true;
    // A released item goes back here, not to where it was picked up.
    for (int i = 0; i < kItems; ++i)
        if (item[i]) itemHome[i] = item[i]->getPosition();
}

void GamePlaySceneWakeUp::pickUpItem(Vec2 point) {
    for (int i = 0; i < kItems; ++i) {
        if (!itemOpen[i] || !hits(item[i], point)) continue;
        music.playEffect("sounds/selection.mp3");
        item[i]->setVisible(true);
        hold(mainTimeline, itemStartFrame[i]);
        currentItem = i;
        itemDragging[i] = true;
        showHand(kBasketHint);
        return;  // no later item is tested
    }
}

void GamePlaySceneWakeUp::dragItem(Vec2 point) {
    const int i = currentItem;
    if (!itemOpen[i] || !itemDragging[i] || !item[i]) return;
    item[i]->setPosition(point);
    touchTrail()->stopSystem();
    if (basket && item[i]->getBoundingBox().intersectsRect(basket->getBoundingBox())) deliverItem(i);
}

void GamePlaySceneWakeUp::deliverItem(int i) {
    hideHand();
    itemOpen[i] = false;
    itemDragging[i] = false;
    // The item is not moved from here on: its "itemMove" animation carries it in.
    runAction(Sequence::create(CallFunc::create([this, i] {
                                   play(mainTimeline, numbered("itemMove", i + 1), false);
                                   music.playEffect("sounds/wakeUp/drag.mp3");
                               }),
                               DelayTime::create(1.0), CallFunc::create([this, i] {
                                   if (i + 1 == kItems) {
                                       theEnd();
                                       return;
                                   }
                                   playExpressionSound();
                                   burst();
                                   itemOpen[i + 1] = true;
                                   play(mainTimeline, numbered("itemAni", i + 2), true);
                               })));
}

void GamePlaySceneWakeUp::releaseItem() {
    const int i = currentItem;
    if (!itemDragging[i] || !item[i]) return;
    itemDragging[i] = false;
    music.disableSceneTouch();
    hideHand();
    item[i]->runAction(MoveTo::create(kReturn, itemHome[i]));
    runAction(Sequence::create(DelayTime::create(kReturn), CallFunc::create([this, i] {
                                   play(mainTimeline, numbered("itemAni", i + 1), true);
                                   reopenSceneTouch();
                               })));
}

}  // namespace game
