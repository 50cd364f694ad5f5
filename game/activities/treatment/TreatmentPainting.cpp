// The treatment scene's last stages: one of six colours is chosen from the palette, then the
// brush is rubbed over the house. Every touch-move of the brush over the house is one step:
// the coloured house one step more opaque, the wooden pieces one step fainter; the first move
// that finds the house above 239 finishes it, and 5 s later the level-up menu ends the visit.

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/treatment/GamePlaySceneTreatment.h"
#include "game/frame/NodeLookup.h"
#include "game/reward/LevelUp.h"

namespace game {

using namespace engine;

namespace {
constexpr float kChosenCell = 1.1f;
constexpr std::uint8_t kNearlyFull = 239;
constexpr double kBrushHome = 0.3;
constexpr double kBrushSettle = 0.5;
constexpr const char* kCompletion = "sounds/completion-sound-1.mp3";
constexpr const char* kRubbing = "sounds/tissue-rubbing.mp3";

bool touches(const Node* a, const Node* b) { return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox()); }
}  // namespace

void GamePlaySceneTreatment::chooseColour(Vec2 screenPoint) {
    if (!colourgrid) return;
    const Vec2 inPalette = colourgrid->convertToNodeSpace(screenPoint);
    // Every cell under the point answers: with overlapping cells the last one's colour stays.
    for (int i = 0; i < kColours; ++i) {
        Node* cell = inner[i];
        if (!hits(cell, inPalette)) continue;
        const int n = i + 1;
        music.playEffect(kCompletion);
        sceneBusy = true;
        cell->setScale(kChosenCell);
        if (colourHouse) colourHouse->setTexture("houseColours/" + std::to_string(n) + ".png");
        if (brush) brush->setTexture("houseColours/Small/" + std::to_string(n) + ".png");
        runChain({
            {1.0, [](GamePlaySceneTreatment& s) {
                 play(s.mainTimeline, "ColourgridOut", false);
                 s.burst();
                 s.playExpressionSound();
             }},
            {3.0, [](GamePlaySceneTreatment& s) {
                 s.sceneBusy = false;
                 play(s.mainTimeline, "BrushAni", true);
                 s.brushOpen = true;
             }},
        });
    }
}

void GamePlaySceneTreatment::pickUpBrush(Vec2 point) {
    if (!brushOpen || !hits(brush, point)) return;
    stop(mainTimeline);
    play(mainTimeline, "BrushEmpty", false);
    brushDragging = true;
}

void GamePlaySceneTreatment::rub(Vec2 point) {
    if (!brush) return;
    brush->setPosition(point);
    if (!touches(brush, colourHouse)) {
        music.stopAllEffect();
        rubbingSound = false;
        return;
    }
    if (colourHouse->getOpacity() > kNearlyFull) {
        finishPainting();
        return;
    }
    if (!rubbingSound) {
        rubbingSound = true;
        music.playEffect(kRubbing, true);
    }
    colourHouse->setOpacity(static_cast<std::uint8_t>(colourHouse->getOpacity() + 1));
    for (Node* piece : applyitem)  // a piece already gone stays gone (no wrap past 0)
        if (piece && piece->getOpacity() > 0) piece->setOpacity(static_cast<std::uint8_t>(piece->getOpacity() - 1));
}

void GamePlaySceneTreatment::finishPainting() {
    music.stopAllEffect();
    rubbingSound = false;
    colourHouse->setOpacity(255);
    for (Node* piece : applyitem)
        if (piece) piece->setOpacity(0);
    brushOpen = false;
    brushDragging = false;
    music.playEffect(kCompletion);
    brush->runAction(MoveTo::create(kBrushHome, kBrushRest));
    // Touches are still taken: until the menu only home, forward and more-apps answer.
    runChain({
        {1.5, [](GamePlaySceneTreatment& s) {
             s.burst();
             s.playExpressionSound();
         }},
        {3.5, [](GamePlaySceneTreatment& s) { play(s.mainTimeline, "RemoveBrush", false); }},
        {5.0, [](GamePlaySceneTreatment& s) { s.theEnd(); }},
    });
}

void GamePlaySceneTreatment::releaseBrush() {
    music.stopAllEffect();
    brushDragging = false;
    sceneBusy = true;
    if (brush) brush->runAction(MoveTo::create(kBrushHome, kBrushRest));
    runAction(Sequence::create(DelayTime::create(kBrushSettle), CallFunc::create([this] {
                                   sceneBusy = false;
                                   play(mainTimeline, "BrushAni", true);
                               })));
}

void GamePlaySceneTreatment::theEnd() { showLevelUp(kActivityNumber); }

}  // namespace game
