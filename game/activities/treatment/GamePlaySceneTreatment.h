#pragma once
// The second activity: the fawn's house and the fawn's visit to the vet. The child builds a
// house from seven pieces, pulls three nails out of the fawn's hoof, puts on a bandage,
// measures its blood pressure, x-rays it and joins four bones on the x-ray, gives an
// injection and a syrup, then paints the house in a chosen colour; then the level-up menu.
// Each finished step's chain opens exactly the next target, so at most one is open at a
// time. Nothing is stored: every visit starts again at house piece 0.
//
// The four drag families (pieces, nails, tools, bones) share one mechanism over the table of
// TreatmentFamilies.h; the painting is TreatmentPainting.cpp.

#include <array>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Scene.h"
#include "game/activities/treatment/TreatmentFamilies.h"
#include "game/frame/SceneFrame.h"

namespace engine {
class ParticleSystem;
class Sprite;
class Timeline;
}  // namespace engine

namespace game {

class GamePlaySceneTreatment : public SceneFrame {
public:
    static constexpr const char* kFile = "Treatment.csb";
    static constexpr int kActivityNumber = 2;
    static constexpr int kPieces = 7;
    static constexpr int kNails = 3;
    static constexpr int kTools = 6;
    static constexpr int kBones = 4;
    static constexpr int kColours = 6;
    static constexpr int kCheers = 7;  // the voices 0 to 6 under sounds/TreatmentExp/
    static constexpr engine::Vec2 kBrushRest{326.95f, 73.41f};

    // The treatment row of the frame's per-scene table (its controls are tested here).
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

    // ---- timelines (null where their node is missing) ----
    engine::Timeline* mainTimeline = nullptr;
    engine::Timeline* backTimeline = nullptr;
    engine::Timeline* houseTimeline = nullptr;
    engine::Timeline* toolTimeline = nullptr;
    engine::Timeline* boneTimeline = nullptr;
    std::array<engine::Timeline*, 3> breathing{}, pose{};

    // ---- state ----
    std::array<bool, kPieces> itemOpen{}, itemDragging{};
    int currentItem = 0;
    std::array<engine::Vec2, kPieces> itemHome{};
    std::array<bool, kNails> nailOpen{}, nailDragging{};
    int currentNail = 0;
    std::array<engine::Vec2, kNails> nailHome{};
    std::array<bool, kTools> toolOpen{}, toolDragging{};
    int currentTool = 0;
    std::array<engine::Vec2, kTools> toolHome{};
    std::array<bool, kBones> boneOpen{}, boneDragging{};
    int currentBone = 0;
    std::array<engine::Vec2, kBones> boneHome{};
    bool brushOpen = false, brushDragging = false;
    bool rubbingSound = false;  // the rubbing loop runs for the current rub

    // ---- shared step patterns ----
    // All effects stopped, then "sounds/completion-sound-1.mp3".
    void completionJingle();
    // sceneBusy cleared, the success burst restarted, one of the seven cheers.
    void cheer();
    void playExpressionSound();
    void burst();
    // Runs a chain: its steps at time 0 at once, the others from now on the scene's clock.
    void runChain(const Chain& chain);

    static void stop(engine::Timeline* timeline);

protected:
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void goForward() override;
    void onCovered() override;

private:
    void clearState();
    void findNodes();
    engine::Node* need(engine::Node* parent, const std::string& name);
    void startCharacters();
    // Home, forward and more-apps: a hit does not end the handling.
    void testFrameControls(engine::Vec2 point);

    // The drag families (TreatmentFamilies.cpp).
    // Returns true when a pick-up took the touch (a tap tool lets it go on).
    bool pickUp(engine::Vec2 point);
    void carry(engine::Vec2 point);
    void snapBack();
    void drop(const DragFamily& family, int member);

    // Colours, brush and the end (TreatmentPainting.cpp).
    void chooseColour(engine::Vec2 screenPoint);
    void pickUpBrush(engine::Vec2 point);
    void rub(engine::Vec2 point);
    void releaseBrush();
    void finishPainting();
    void theEnd();

    bool entered_ = false;
};

}  // namespace game
