#pragma once
// The fourth and last activity: dressing the fawn up. Five category buttons open a paged grid
// of small pictures (twelve things per category, four a page); the child drags one onto the
// fawn, where it lands on its wear slot with a sparkle, two sounds and a little hop, and a
// cheer a second later. A later thing of the same category replaces the earlier one. There
// is no end: the child dresses the fawn as long as wanted, takes a photo, and goes home to
// the main menu. Nothing is stored: every visit starts undressed.
//
// What the child touches is one table on the toolkit's playfield (DressUpThings.cpp): the
// five category buttons, the two page arrows and the small pictures of the shown category,
// each taken as a copy ("itemMove") to the category's place on the fawn.

#include <array>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/nodes/Scene.h"
#include "game/activities/dressup/DressUpCategories.h"
#include "game/toolkit/ActivityScene.h"

namespace engine {
class ParticleSystem;
class Sprite;
class Timeline;
}  // namespace engine

namespace game {

class GamePlayScenceDressUp : public ActivityScene {
public:
    static constexpr const char* kFile = "DressUp.csb";
    static constexpr const char* kDeerFile = "DressUpCh.csb";
    static constexpr const char* kHandFile = "DressUpHandIndi.csb";
    static constexpr double kOpenDelay = 1.5;   // from the start to the open categories
    static constexpr double kFlyTime = 0.5;     // the dropped thing flies onto its target
    static constexpr double kCheerDelay = 1.5;  // from the drop to the cheer

    // The dress-up row of the frame's per-scene table.
    static FrameLayout frameLayout();

    GamePlayScenceDressUp();
    ~GamePlayScenceDressUp() override;

    // A new layer, built; nullptr only if the layer could not be set up.
    static std::unique_ptr<GamePlayScenceDressUp> create();
    // The layer on a new scene.
    static std::unique_ptr<engine::Scene> createScene();
    bool init();
    // The frame's controls, the photo and the emitters (the end of the set-up).
    void LoadButton();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    const char* typeName() const override { return "GamePlayScenceDressUp"; }

    // Hides all sixty pictures, then shows the four of page currentPage of currentCategory;
    // stops every running sound effect.
    void gridFun();
    // Hides all sixty pictures and the grid.
    void gridFunOut();

    // ---- nodes (found by name at set-up; nullptr where the scene file lacks one) ----
    engine::Node* root = nullptr;  // the tree of "DressUp.csb"
    engine::Node* moreAppsNode = nullptr;
    engine::Node* deer = nullptr;
    engine::Node* handPointer = nullptr;
    engine::Node* grid = nullptr;
    std::array<engine::Node*, 2> gridBtn{};  // "gridbtn1" next page, "gridbtn2" previous page
    engine::Sprite* itemMove = nullptr;
    std::array<engine::Node*, DressUpGrid::kCategories> applyItem{};
    std::array<engine::Node*, DressUpGrid::kCategories> btn{};
    std::array<engine::Sprite*, DressUpGrid::kCategories> wearSlot{};
    engine::Sprite* rightHorn = nullptr;  // the twin of category 0's slot
    engine::ParticleSystem* shinestar = nullptr;
    // [category][page][slot]; children of "grid" at z 2, tagged with their item index and
    // named "item" + category + "_" + index.
    std::array<std::array<std::array<engine::Sprite*, DressUpGrid::kSlots>, DressUpGrid::kPages>,
               DressUpGrid::kCategories>
        itemPictures{};

    // ---- timelines (empty where their node is missing) ----
    engine::Handle<engine::Timeline> mainTimeline;
    engine::Handle<engine::Timeline> deerBreathing;
    engine::Handle<engine::Timeline> deerPose;
    engine::Handle<engine::Timeline> handTimeline;

    // ---- state ----
    std::array<bool, DressUpGrid::kCategories> categoryOpen{};
    bool choiceOpen = false;
    int currentCategory = 0;
    int currentPage = 0;
    int chosenItem = 0;
    std::array<std::string, DressUpGrid::kCategories> categoryFolder;

    // An open grid's pictures come first (what a chosen category offers), then its arrows.
    Offers sceneOffers() const override;

    // The category table this scene plays.
    static const DressUpCategory& category(int c) { return dressUpCategories()[c]; }

protected:
    void onBannerClosed() override;

private:
    void findNodes();
    void findWearSlots();
    void buildGrid();
    // Sound, then 1.5 s later the buttons' loop and every category open.
    void start();

    // The playfield's table (DressUpThings.cpp).
    void addThings();
    void openCategory(int c);
    void turnPage(int by);
    void pickItem(int page, int slot);
    void drop();
    void applyChosenItem();
    void cheer();
    // The carried thing is gone from the hand: hidden, and the hand stops pointing.
    void letGo();
    // The carried thing back into the grid, which opens again where it was.
    void putBack();

    bool entered_ = false;
};

}  // namespace game
