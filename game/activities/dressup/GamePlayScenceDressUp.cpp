/*
 * Builds the dress-up scene from its scene file and gets it ready to play: the node lookup, the
 * small pictures, the frame's buttons and photo, and the opening. The tree is hung on the layer in
 * init, so the pointers and timelines are ready before the scene is entered. Once the transition
 * ends, start waits kOpenDelay and then opens every category. From then on currentCategory and
 * currentPage are the shared state: gridFun reads them to decide which four pictures show, and
 * gridFunOut clears the view without changing them.
 */
#include "game/activities/dressup/GamePlayScenceDressUp.h"

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "game/frame/LayerFactory.h"
#include "game/frame/Snapshot.h"
#include "game/reward/SceneTargets.h"

namespace game {

using namespace engine;

namespace {

using Grid = DressUpGrid;

// Where the grid shows item `slot` of a page, in the grid's own space.
constexpr std::array<Vec2, Grid::kSlots> kSlotPositions{{{68.38f, 389.44f}, {68.38f, 288.07f}, {68.38f, 186.69f},
                                                         {68.38f, 85.32f}}};

}  // namespace

FrameLayout GamePlayScenceDressUp::frameLayout() {
    FrameLayout l;
    l.physics = true;
    l.homePosition = {620.f, 40.f};
    l.homeZ = 1;
    l.homeTarget = SceneTargets::toMainMenu();
    l.homeClosesGate = true;
    l.forwardPosition = Vec2{200.f, 520.f};
    l.forwardZ = 1;
    l.forwardScale = 0.f;  // never seen: there is no activity after this one
    l.soundPosition = {700.f, 40.f};
    // The same name that findNodes looks up for moreAppsNode; if the node is renamed in the scene
    // file, both places must follow.
    l.moreAppsNode = "apppromotionbtn";
    l.controlOrder = {FrameControl::Home, FrameControl::MoreApps, FrameControl::Forward, FrameControl::Camera,
                      FrameControl::SnapshotControls};
    l.emitters = {{"particles/DressUpEnd.plist", {480.f, 30.f}, 5}, {"particles/moveParticle.plist", {480.f, 320.f}, 6}};
    l.trailFile = "particles/tinyExp.plist";
    l.trailPosition = {480.f, 320.f};
    l.trailZ = 6;
    l.trailAfterControls = true;
    return l;
}

// Forward is never seen here (scale 0); were it reached, the order has nothing after the last.
GamePlayScenceDressUp::GamePlayScenceDressUp() : ActivityScene(frameLayout(), "dress-up", Leave{}) {
    setName("GamePlayScenceDressUp");
}

GamePlayScenceDressUp::~GamePlayScenceDressUp() = default;

std::unique_ptr<GamePlayScenceDressUp> GamePlayScenceDressUp::create() { return createLayer<GamePlayScenceDressUp>(); }

std::unique_ptr<Scene> GamePlayScenceDressUp::createScene() { return createSceneWith<GamePlayScenceDressUp>(); }

// The order matters: findWearSlots walks down from deer and buildGrid hangs its pictures on grid,
// and both pointers are set by findNodes, which itself needs root.
bool GamePlayScenceDressUp::init() {
    buildFrame();
    categoryOpen.fill(false);
    choiceOpen = false;
    currentPage = currentCategory = chosenItem = 0;

    auto tree = SceneReader::load(kFile);
    tree->setAnchorPoint({0.5f, 0.5f});
    tree->setPosition(480.f, 320.f);
    // The layer owns the tree from here on; root is a plain pointer into it, as are the nodes that
    // findNodes collects below it.
    root = addChild(std::move(tree), 0);
    mainTimeline = SceneReader::runTimeline(root, kFile);
    hold(mainTimeline, 0);

    findNodes();
    findWearSlots();
    buildGrid();
    LoadButton();
    addThings();
    return true;
}

void GamePlayScenceDressUp::findNodes() {
    moreAppsNode = nodes.need(root, "apppromotionbtn");
    deer = nodes.need(root, "Deer");
    // Two timelines run on the same node from the same file, so the breathing can loop while
    // deerPose is held or played on its own.
    deerBreathing = SceneReader::runTimeline(deer, kDeerFile);
    deerPose = SceneReader::runTimeline(deer, kDeerFile);
    hold(deerPose, 0);
    hold(deerBreathing, 0);
    play(deerBreathing, "Breathing", true);

    handPointer = nodes.need(root, "handPointer");
    handTimeline = SceneReader::runTimeline(handPointer, kHandFile);
    hold(handTimeline, 0);

    grid = nodes.need(root, "grid");
    gridBtn[0] = nodes.need(grid, "gridbtn", 1);
    gridBtn[1] = nodes.need(grid, "gridbtn", 2);
    // The cast turns a missing node and a node of another type into the same nullptr, so one test
    // covers both.
    itemMove = dynamic_cast<Sprite*>(nodes.need(root, "itemMove"));
    for (int c = 0; c < Grid::kCategories; ++c) {
        applyItem[c] = nodes.need(root, category(c).dropTarget);
        btn[c] = nodes.need(root, category(c).button);
    }
    shinestar = dynamic_cast<ParticleSystem*>(nodes.need(root, "shinestar"));
    if (shinestar) shinestar->stopSystem();
}

// A slot's path is walked a level at a time; the horns' twin is a sibling of the last level.
void GamePlayScenceDressUp::findWearSlots() {
    for (int c = 0; c < Grid::kCategories; ++c) {
        Node* at = deer;
        Node* parent = nullptr;
        for (const char* name : category(c).wearSlot) {
            // A path shorter than the array ends in null, which stops the walk early.
            if (!name) break;
            // parent trails one level behind, so after a path of two names it is the node of the
            // first name, and the twin is looked up there.
            parent = at;
            at = nodes.need(at, name);
        }
        wearSlot[c] = dynamic_cast<Sprite*>(at);
        if (category(c).twinSlot) rightHorn = dynamic_cast<Sprite*>(nodes.need(parent, category(c).twinSlot));
    }
}

void GamePlayScenceDressUp::buildGrid() {
    // Filled before the grid test, so the folders are known even when the grid is missing.
    for (int c = 0; c < Grid::kCategories; ++c) categoryFolder[c] = category(c).folder;
    if (!grid) return;  // nothing can be chosen (the lookup said so)
    for (int c = 0; c < Grid::kCategories; ++c)
        for (int p = 0; p < Grid::kPages; ++p)
            for (int j = 0; j < Grid::kSlots; ++j) {
                // Counts through all pages of one category: page 2, slot 1 gives 2 * 4 + 1 = 9.
                // The tag and the name keep this zero-based index, while the picture files count
                // from one, so item 9 shows small picture 10.
                const int i = p * Grid::kSlots + j;
                auto picture = Sprite::create(category(c).smallPicture(i + 1));
                picture->setPosition(kSlotPositions[j]);
                picture->setTag(i);
                picture->setName("item" + std::to_string(c) + "_" + std::to_string(i));
                // The grid takes the sprite over and the table keeps a plain pointer. With no grid
                // the entries stay null, which is why gridFun and gridFunOut test each one.
                itemPictures[c][p][j] = grid->addChild(std::move(picture), 2);
            }
}

void GamePlayScenceDressUp::LoadButton() {
    createFrameControls(root);
    SnapshotLayout photo;
    photo.cameraPosition = {780.f, 40.f};
    photo.cameraZ = 1;
    photo.cameraScale = 1.f;
    photo.activityStyle = false;
    // The grid stays hidden after the photo until the next category tap.
    photo.hideExtra = [this] {
        if (grid) grid->setVisible(false);
    };
    createSnapshot(photo);
    // Named so that a script or a test reaches them as it reaches the scene file's nodes.
    if (homeButton()) homeButton()->setName("home");
    if (snapshot() && snapshot()->camera()) snapshot()->camera()->setName("camera");
}

void GamePlayScenceDressUp::onEnter() {
    SceneFrame::onEnter();
    // The frame is entered on the first entry only, while the base call above runs on each one.
    if (entered_) return;
    entered_ = true;
    enterFrame(nullptr);  // the tree joined the layer at set-up
}

void GamePlayScenceDressUp::onEnterTransitionDidFinish() {
    SceneFrame::onEnterTransitionDidFinish();
    start();
}

void GamePlayScenceDressUp::onBannerClosed() { start(); }

// Runs when the transition ends and again when the banner closes. A repeat plays the sound and the
// button loop again, but filling flags that are already true changes nothing.
void GamePlayScenceDressUp::start() {
    sceneBusy = false;
    music.playEffect("sounds/DressUpstart.mp3");
    steps.run({{kOpenDelay, [this] {
                    play(mainTimeline, "ButtonAni", true);
                    categoryOpen.fill(true);
                }}});
}

// ---- the grid ---------------------------------------------------------------------------

void GamePlayScenceDressUp::gridFun() {
    // Hiding everything first means that the previous page need not be remembered. With category 2
    // and page 1, the four pictures left showing are items 4 to 7. The grid node itself is not
    // made visible here, so a caller that opens the grid has to show it too.
    for (auto& pages : itemPictures)
        for (auto& page : pages)
            for (Sprite* picture : page)
                if (picture) picture->setVisible(false);
    // Neither index is checked, so both must be in range before the call.
    for (Sprite* picture : itemPictures[currentCategory][currentPage])
        if (picture) picture->setVisible(true);
    // This cuts off whatever is playing, so a sound meant to go with the new page has to start
    // after this call.
    music.stopAllEffect();
}

void GamePlayScenceDressUp::gridFunOut() {
    // currentCategory and currentPage stay as they are, so a later gridFun brings the same page
    // back.
    for (auto& pages : itemPictures)
        for (auto& page : pages)
            for (Sprite* picture : page)
                if (picture) picture->setVisible(false);
    if (grid) grid->setVisible(false);
}

}  // namespace game
