// Everything the child touches in the treatment scene, as the playfield's table in the order
// a began touch tests it: the house pieces, the nails, the tools (four carried, the
// blood-pressure machine and the grid remover tapped) and the bones, each taken to its
// target on the first move whose box touches the target's box, or flying home when let go
// short; then the six colours and the brush that paints the house.

#include <string>

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/treatment/GamePlaySceneTreatment.h"

namespace game {

using namespace engine;

namespace {

using Family = TreatmentFamily;
constexpr double kSnapBack = 0.3;    // the way home ...
constexpr double kSnapSettle = 0.5;  // ... and the hint again this long after the release
constexpr double kBrushHome = 0.3;
constexpr double kBrushSettle = 0.5;
constexpr const char* kSelection = "sounds/selection.mp3";

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

struct FamilyStyle {
    const char* pickUpStem;  // + member: played once at the pick-up
    const char* hintStem;    // + member: looping while the member waits
    bool showsTarget;        // the house pieces show their place while carried
};

FamilyStyle styleOf(Family f) {
    switch (f) {
        case Family::Pieces: return {"itemEmpty", "itemAni", true};
        case Family::Nails: return {"NailitemEmpty", "NailitemAni", false};
        case Family::Tools: return {"btnEmpty", "btnAni", false};
        case Family::Bones: return {"BoneEmpty", "BoneAni", false};
    }
    return {"", "", false};
}

// The tools' scales in the hand and at rest in the tray; the two tapped ones have none.
struct ToolUse {
    bool tapped;
    float inHand, tray;
};
constexpr std::array<ToolUse, GamePlaySceneTreatment::kTools> kToolUses{{
    {false, 1.0f, 0.41f},  // bandage
    {true, 0, 0},          // blood-pressure machine
    {false, 0.35f, 0.15f}, // x-ray
    {false, 0.5f, 0.23f},  // injection
    {false, 0.81f, 0.51f}, // syrup
    {true, 0, 0},          // grid remover
}};

}  // namespace

int GamePlaySceneTreatment::members(Family f) {
    switch (f) {
        case Family::Pieces: return kPieces;
        case Family::Nails: return kNails;
        case Family::Tools: return kTools;
        case Family::Bones: return kBones;
    }
    return 0;
}

Node* GamePlaySceneTreatment::carried(Family f, int m) const {
    switch (f) {
        case Family::Pieces: return item[m];
        case Family::Nails: return nail[m];
        case Family::Tools: return btn[m];
        case Family::Bones: return crackbone[m];
    }
    return nullptr;
}

Node* GamePlaySceneTreatment::target(Family f, int m) const {
    switch (f) {
        case Family::Pieces: return dummy[m];
        case Family::Nails: return nailDummy[m];
        case Family::Tools: return toolDummy[m];
        case Family::Bones: return dummybone[m];
    }
    return nullptr;
}

bool& GamePlaySceneTreatment::open(Family f, int m) {
    switch (f) {
        case Family::Pieces: return itemOpen[m];
        case Family::Nails: return nailOpen[m];
        case Family::Tools: return toolOpen[m];
        case Family::Bones: return boneOpen[m];
    }
    return itemOpen[0];
}

bool GamePlaySceneTreatment::carrying(Family f, int m) const {
    return playfield.carriedRow() == rows_[static_cast<int>(f)][m];
}

Timeline* GamePlaySceneTreatment::timelineOf(Family f) const {
    switch (f) {
        case Family::Pieces: return houseTimeline;
        case Family::Nails: return mainTimeline;
        case Family::Tools: return toolTimeline;
        case Family::Bones: return boneTimeline;
    }
    return nullptr;
}

static Vec2& homeOf(GamePlaySceneTreatment& s, Family f, int m) {
    switch (f) {
        case Family::Pieces: return s.itemHome[m];
        case Family::Nails: return s.nailHome[m];
        case Family::Tools: return s.toolHome[m];
        case Family::Bones: return s.boneHome[m];
    }
    return s.itemHome[0];
}

void GamePlaySceneTreatment::offer(Family f, int m, Busy busy) {
    if (busy == Busy::Clear) sceneBusy = false;
    play(timelineOf(f), numbered(styleOf(f).hintStem, m), true);
    open(f, m) = true;
}

void GamePlaySceneTreatment::addThings() {
    for (Family f : {Family::Pieces, Family::Nails, Family::Tools, Family::Bones}) {
        const FamilyStyle style = styleOf(f);
        for (int m = 0; m < members(f); ++m) {
            auto isOpen = [this, f, m] { return open(f, m); };
            auto thing = [this, f, m] { return carried(f, m); };
            if (f == Family::Tools && kToolUses[m].tapped) {
                rows_[static_cast<int>(f)][m] = playfield.add(Tap{thing, isOpen, [this, f, m] {
                                                                       music.playEffect(kSelection);
                                                                       stop(timelineOf(f));
                                                                       open(f, m) = false;
                                                                       steps.run(chainOf(f, m));
                                                                   }});
                continue;
            }
            const std::optional<float> inHand =
                f == Family::Tools ? std::optional<float>(kToolUses[m].inHand) : std::nullopt;
            const std::optional<float> tray = f == Family::Tools ? std::optional<float>(kToolUses[m].tray) : std::nullopt;
            Carry c;
            c.grip = thing;
            c.target = [this, f, m] { return target(f, m); };
            c.open = isOpen;
            c.onPickUp = [this, f, m, style, inHand] {
                music.playEffect(kSelection);
                stop(timelineOf(f));
                play(timelineOf(f), numbered(style.pickUpStem, m), false);
                if (style.showsTarget)
                    if (Node* t = target(f, m)) t->setVisible(true);
                if (inHand) carried(f, m)->setScale(*inHand);
                if (f == Family::Tools) currentTool = m;
            };
            c.onDrop = [this, f, m] {
                open(f, m) = false;
                sceneBusy = true;
                steps.run(chainOf(f, m));
            };
            c.onLetGo = [this, f, m, style] {
                music.stopAllEffect();
                sceneBusy = true;
                if (style.showsTarget)
                    if (Node* t = target(f, m)) t->setVisible(false);
            };
            c.back.seconds = kSnapBack;
            c.back.home = [this, f, m] { return homeOf(*this, f, m); };
            c.back.settle = kSnapSettle;
            c.back.offerAgain = [this, f, m, style, tray] {
                sceneBusy = false;
                if (tray)
                    if (Node* n = carried(f, m)) n->setScale(*tray);
                play(timelineOf(f), numbered(style.hintStem, m), true);
            };
            rows_[static_cast<int>(f)][m] = playfield.add(std::move(c));
        }
    }

    // Every cell under the point answers: with overlapping cells the last one's colour stays.
    for (int i = 0; i < kColours; ++i)
        playfield.add(Tap{[this, i] { return inner[i]; }, [] { return true; }, [this, i] { chooseColour(i); }});

    Carry paintBrush;
    paintBrush.grip = [this] { return brush; };
    paintBrush.target = [this] { return colourHouse; };
    paintBrush.open = [this] { return brushOpen; };
    paintBrush.work = Work::Paint;
    paintBrush.onPickUp = [this] {
        stop(mainTimeline);
        play(mainTimeline, "BrushEmpty", false);
    };
    paintBrush.onWork = [this](bool over) { paint(over); };
    paintBrush.onLetGo = [this] {
        rubbingSound = false;
        music.stopAllEffect();
        sceneBusy = true;
    };
    paintBrush.back.seconds = kBrushHome;
    paintBrush.back.home = [this] { return brushRest; };
    paintBrush.back.settle = kBrushSettle;
    paintBrush.back.offerAgain = [this] {
        sceneBusy = false;
        play(mainTimeline, "BrushAni", true);
    };
    brushRow_ = playfield.add(std::move(paintBrush));
}

}  // namespace game
