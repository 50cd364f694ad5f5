#pragma once
// The second activity: the fawn's house and the fawn's visit to the vet. The child builds a
// house from seven pieces, pulls three nails out of the fawn's hoof, puts on a bandage,
// measures its blood pressure, x-rays it and joins four bones on the x-ray, gives an
// injection and a syrup, then paints the house in a chosen colour; then the level-up menu.
// Each finished step's chain opens exactly the next target, so at most one is open at a
// time. Nothing is stored: every visit starts again at house piece 0.
//
// Everything the child touches is one table on the toolkit's playfield (TreatmentThings.cpp):
// the four families of things to carry (pieces, nails, tools, bones), the two tools that are
// tapped, the colours and the brush. What each finished one does next is its chain of timed
// steps (TreatmentChains.cpp); the painting is TreatmentPainting.cpp.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/nodes/Scene.h"
#include "game/toolkit/ActivityScene.h"

namespace engine {
class ParticleSystem;
class Sprite;
class Timeline;
}  // namespace engine

namespace game {

// The four families of things to carry, in the order touches test them.
enum class TreatmentFamily { Pieces, Nails, Tools, Bones };

class GamePlaySceneTreatment : public ActivityScene {
public:
    static constexpr const char* kFile = "Treatment.csb";
    static constexpr int kPieces = 7;
    static constexpr int kNails = 3;
    static constexpr int kTools = 6;
    static constexpr int kBones = 4;
    static constexpr int kColours = 6;
    static constexpr int kCheers = 7;  // the voices 0 to 6 under sounds/TreatmentExp/

    // The treatment row of the frame's per-scene table.
    static FrameLayout frameLayout();

    GamePlaySceneTreatment();
    ~GamePlaySceneTreatment() override;

    static std::unique_ptr<GamePlaySceneTreatment> create();
    static std::unique_ptr<engine::Scene> createScene();
    bool init();

    // The scene's own buttons and emitters (the frame's controls of the treatment row):
    // forward, home, sound button, success burst, touch trail, "particles/dressExp.plist".
    void LoadButton();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    const char* typeName() const override { return "GamePlaySceneTreatment"; }

    // ---- nodes (found by name at set-up; nullptr where the scene file lacks one) ----
    engine::Node* root = nullptr;  // the tree of "Treatment.csb"
    engine::Node* backBg = nullptr;
    std::array<engine::Node*, 2> butterfly{};
    std::array<engine::Node*, 3> ch{};  // "Ch0" the girl, "Ch1" the bird, "Ch2" the fawn
    engine::Node* houseBg = nullptr;
    std::array<engine::Node*, kPieces> item{}, dummy{}, applyitem{};
    std::array<engine::Node*, kNails> nail{}, nailDummy{};
    engine::Node* treatBg = nullptr;
    std::array<engine::Node*, kTools> btn{}, toolDummy{};  // "btn" + k, "Dummy" + k
    engine::Node* boneBg = nullptr;
    std::array<engine::Node*, kBones> crackbone{}, dummybone{};
    engine::Node* colourgrid = nullptr;
    std::array<engine::Node*, kColours> inner{};
    engine::Sprite* brush = nullptr;
    engine::Sprite* colourHouse = nullptr;

    // ---- timelines (empty where their node is missing) ----
    engine::Handle<engine::Timeline> mainTimeline;
    engine::Handle<engine::Timeline> backTimeline;
    engine::Handle<engine::Timeline> houseTimeline;
    engine::Handle<engine::Timeline> toolTimeline;
    engine::Handle<engine::Timeline> boneTimeline;
    std::array<engine::Handle<engine::Timeline>, 3> breathing{}, pose{};

    // ---- gates: a member is offered while its flag is set ----
    std::array<bool, kPieces> itemOpen{};
    std::array<bool, kNails> nailOpen{};
    std::array<bool, kTools> toolOpen{};
    std::array<bool, kBones> boneOpen{};
    std::array<engine::Vec2, kPieces> itemHome{};
    std::array<engine::Vec2, kNails> nailHome{};
    std::array<engine::Vec2, kTools> toolHome{};
    std::array<engine::Vec2, kBones> boneHome{};
    engine::Vec2 brushRest;  // where the brush waits and goes back to
    int currentTool = 0;  // the last tool picked up
    bool brushOpen = false;
    bool rubbingSound = false;  // the rubbing loop runs for the current rub

    // A family's members: what is carried, its target, its gate (member m of family f).
    engine::Node* carried(TreatmentFamily f, int m) const;
    engine::Node* target(TreatmentFamily f, int m) const;
    bool& open(TreatmentFamily f, int m);
    // Whether member m of family f is in the child's hand now.
    using ActivityScene::carrying;  // anything at all in the hand
    bool carrying(TreatmentFamily f, int m) const;
    bool carryingBrush() const { return playfield.carriedRow() == brushRow_; }
    static int members(TreatmentFamily f);

    // ---- the steps the chains are made of ----
    // Member m of family f is offered: its hint loops and it may be picked up; `clearBusy`
    // first frees the scene's touches where the chain says so.
    enum class Busy { Keep, Clear };
    void offer(TreatmentFamily f, int m, Busy busy);
    // All effects stopped, then "sounds/completion-sound-1.mp3".
    void completionJingle();
    // sceneBusy cleared, the success burst restarted, one of the seven cheers.
    void cheer();
    void playExpressionSound();
    void burst();

    static void stop(engine::Timeline* timeline);

private:
    void clearState();
    // The fixed points of the scene file: marker nodes under "homes" ("nail" + j, "bone" + j,
    // "brush"), in the root's space.
    void readHomes();
    void findNodes();
    void startCharacters();
    void addThings();  // TreatmentThings.cpp

    // The chain of member m of family f after its drop or tap (TreatmentChains.cpp).
    Steps chainOf(TreatmentFamily f, int m);
    Steps pieceChain(int i);
    Steps nailChain(int i);
    Steps toolChain(int k);
    Steps boneChain(int i);
    engine::Timeline* timelineOf(TreatmentFamily f) const;

    // Colours, brush and the end (TreatmentPainting.cpp).
    void chooseColour(int cell);
    void paint(bool overHouse);
    void finishPainting();

    std::array<std::array<int, kPieces>, 4> rows_{};  // each member's row; pieces are the largest family
    int brushRow_ = -1;
    bool entered_ = false;
};

}  // namespace game
