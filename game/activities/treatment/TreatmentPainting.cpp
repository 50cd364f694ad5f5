// The treatment scene's last stages: one of six colours is chosen from the palette, then the
// brush (a thing to carry of TreatmentThings.cpp) paints the house. Every touch-move of the
// brush over the house is one step: the coloured house one step more opaque, the wooden
// pieces one step fainter; the first move that finds the house above 239 finishes it, and
// 5 s later the level-up menu ends the visit.

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/treatment/GamePlaySceneTreatment.h"

namespace game {

using namespace engine;

namespace {
constexpr float kChosenCell = 1.1f;
constexpr std::uint8_t kNearlyFull = 239;
constexpr double kBrushHome = 0.3;
constexpr const char* kCompletion = "sounds/completion-sound-1.mp3";
constexpr const char* kRubbing = "sounds/tissue-rubbing.mp3";
}  // namespace

void GamePlaySceneTreatment::chooseColour(int i) {
    Node* cell = inner[i];
    const int n = i + 1;
    music.playEffect(kCompletion);
    sceneBusy = true;
    cell->setScale(kChosenCell);
    if (colourHouse) colourHouse->setTexture("houseColours/" + std::to_string(n) + ".png");
    if (brush) brush->setTexture("houseColours/Small/" + std::to_string(n) + ".png");
    steps.run({
        {1.0, [this] {
             play(mainTimeline, "ColourgridOut", false);
             burst();
             playExpressionSound();
         }},
        {3.0, [this] {
             sceneBusy = false;
             play(mainTimeline, "BrushAni", true);
             brushOpen = true;
         }},
    });
}

void GamePlaySceneTreatment::paint(bool overHouse) {
    if (!overHouse) {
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
    playfield.finish();
    music.playEffect(kCompletion);
    brush->runAction(MoveTo::create(kBrushHome, brushRest));
    // Touches are still taken: until the menu only home, forward and more-apps answer.
    steps.run({
        {1.5, [this] {
             burst();
             playExpressionSound();
         }},
        {3.5, [this] { play(mainTimeline, "RemoveBrush", false); }},
        {5.0, [this] { endWithLevelUp(); }},
    });
}

}  // namespace game
