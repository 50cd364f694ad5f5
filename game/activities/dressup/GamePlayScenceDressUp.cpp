#include "game/activities/dressup/GamePlayScenceDressUp.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "game/frame/LayerFactory.h"
#include "game/frame/Snapshot.h"
#include "game/reward/SceneTargets.h"
#include "game/frame/NodeLookup.h"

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

GamePlayScenceDressUp::GamePlayScenceDressUp() : SceneFrame(frameLayout()) { setName("GamePlayScenceDressUp"); }

GamePlayScenceDressUp::~GamePlayScenceDressUp() = default;

std::unique_ptr<GamePlayScenceDressUp> GamePlayScenceDressUp::create() { return createLayer<GamePlayScenceDressUp>(); }

std::unique_ptr<Scene> GamePlayScenceDressUp::createScene() { return createSceneWith<GamePlayScenceDressUp>(); }

bool GamePlayScenceDressUp::init() {
    buildFrame();
    categoryOpen.fill(false);
    choiceOpen = carrying = false;
    currentPage = currentCategory = chosenItem = 0;

    auto tree = SceneReader::load(kFile);
    tree->setAnchorPoint({0.5f, 0.5f});
    tree->setPosition(480.f, 320.f);
    root = addChild(std::move(tree), 0);
    mainTimeline = SceneReader::runTimeline(root, kFile);
    hold(mainTimeline, 0);

    findNodes();
    buildGrid();
    LoadButton();
    return true;
}

void GamePlayScenceDressUp::findNodes() {
    moreAppsNode = childOf(root, "apppromotionbtn");
    deer = childOf(root, "Deer");
    deerBreathing = SceneReader::runTimeline(deer, kDeerFile);
    deerPose = SceneReader::runTimeline(deer, kDeerFile);
    hold(deerPose, 0);
    hold(deerBreathing, 0);
    play(deerBreathing, "Breathing", true);

    handPointer = childOf(root, "handPointer");
    handTimeline = SceneReader::runTimeline(handPointer, kHandFile);
    hold(handTimeline, 0);

    grid = childOf(root, "grid");
    gridBtn[0] = childOf(grid, "gridbtn1");
    gridBtn[1] = childOf(grid, "gridbtn2");
    itemMove = dynamic_cast<Sprite*>(childOf(root, "itemMove"));
    for (int c = 0; c < Grid::kCategories; ++c) {
        applyItem[c] = childOf(root, category(c).dropTarget);
        btn[c] = childOf(root, category(c).button);
    }
    shinestar = dynamic_cast<ParticleSystem*>(childOf(root, "shinestar"));
    if (shinestar) shinestar->stopSystem();

    // The lookup by name sees direct children only, so a bone path is walked a level at a time.
    for (int c = 0; c < Grid::kCategories; ++c) {
        Node* at = deer;
        Node* parent = nullptr;
        for (const char* name : category(c).wearSlot) {
            if (!name) break;
            parent = at;
            at = childOf(at, name);
        }
        wearSlot[c] = dynamic_cast<Sprite*>(at);
        if (category(c).twinSlot) rightHorn = dynamic_cast<Sprite*>(childOf(parent, category(c).twinSlot));
        if (!wearSlot[c]) log("dress-up: the fawn has no slot for category %d", c);
    }
}

void GamePlayScenceDressUp::buildGrid() {
    for (int c = 0; c < Grid::kCategories; ++c) categoryFolder[c] = category(c).folder;
    if (!grid) {
        log("dress-up: %s has no grid; nothing can be chosen", kFile);
        return;
    }
    for (int c = 0; c < Grid::kCategories; ++c)
        for (int p = 0; p < Grid::kPages; ++p)
            for (int j = 0; j < Grid::kSlots; ++j) {
                const int i = p * Grid::kSlots + j;
                auto picture = Sprite::create(category(c).smallPicture(i + 1));
                picture->setPosition(kSlotPositions[j]);
                picture->setTag(i);
                picture->setName("item" + std::to_string(c) + "_" + std::to_string(i));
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
    if (entered_) return;
    entered_ = true;
    enterFrame(nullptr);  // the tree joined the layer at set-up
}

void GamePlayScenceDressUp::onEnterTransitionDidFinish() {
    SceneFrame::onEnterTransitionDidFinish();
    start();
}

void GamePlayScenceDressUp::onBannerClosed() { start(); }

void GamePlayScenceDressUp::start() {
    sceneBusy = false;
    music.playEffect("sounds/DressUpstart.mp3");
    runAction(Sequence::create(DelayTime::create(kOpenDelay), CallFunc::create([this] {
                                   play(mainTimeline, "ButtonAni", true);
                                   categoryOpen.fill(true);
                               })));
}

void GamePlayScenceDressUp::goForward() { log("dress-up: the last activity has no next one"); }

// ---- the grid ---------------------------------------------------------------------------

void GamePlayScenceDressUp::gridFun() {
    for (auto& pages : itemPictures)
        for (auto& page : pages)
            for (Sprite* picture : page)
                if (picture) picture->setVisible(false);
    for (Sprite* picture : itemPictures[currentCategory][currentPage])
        if (picture) picture->setVisible(true);
    music.stopAllEffect();
}

void GamePlayScenceDressUp::gridFunOut() {
    for (auto& pages : itemPictures)
        for (auto& page : pages)
            for (Sprite* picture : page)
                if (picture) picture->setVisible(false);
    if (grid) grid->setVisible(false);
}

// ---- touches ----------------------------------------------------------------------------

bool GamePlayScenceDressUp::onTouchBegan(Touch& touch) {
    Vec2 point;
    if (frameTouchBegan(touch, point) != Routing::Continue) return false;
    return testGrid(touch, point);
}

bool GamePlayScenceDressUp::testGrid(const Touch& touch, Vec2 point) {
    for (int c = 0; c < Grid::kCategories; ++c) {
        if (categoryOpen[c] && hits(btn[c], point)) {
            openCategory(c);
            return false;
        }
    }
    if (!grid) return true;
    // The arrows answer by their own flag, not the grid's: after a pick hides the grid they
    // still turn its pages (never under the photo, which the frame keeps to itself).
    const Vec2 inGrid = grid->convertToNodeSpace(touch.getLocation());
    if (gridBtn[0] && gridBtn[0]->isVisible() && boxHolds(gridBtn[0], inGrid)) {
        currentPage = (currentPage + 1) % Grid::kPages;
        gridFun();
        return false;
    }
    if (gridBtn[1] && gridBtn[1]->isVisible() && boxHolds(gridBtn[1], inGrid)) {
        currentPage = currentPage == 0 ? Grid::kPages - 1 : currentPage - 1;
        gridFun();
        return false;
    }
    if (choiceOpen) {
        for (int p = 0; p < Grid::kPages; ++p)
            for (int j = 0; j < Grid::kSlots; ++j) {
                Sprite* picture = itemPictures[currentCategory][p][j];
                if (hits(picture, inGrid)) {
                    pickItem(p, j, point);
                    return true;
                }
            }
    }
    return true;
}

void GamePlayScenceDressUp::openCategory(int c) {
    currentCategory = c;  // the page number stays
    if (grid) grid->setVisible(true);
    gridFun();
    music.playEffect("sounds/selection.mp3");
    choiceOpen = true;
}

void GamePlayScenceDressUp::pickItem(int page, int slot, Vec2 point) {
    choiceOpen = false;
    carrying = true;
    chosenItem = page * Grid::kSlots + slot;
    if (itemMove) {
        itemMove->setTexture(category(currentCategory).smallPicture(chosenItem + 1));
        itemMove->setPosition(point);
        itemMove->setVisible(true);
    }
    play(handTimeline, "HandAni" + std::to_string(currentCategory), true);
    gridFunOut();
}

void GamePlayScenceDressUp::onTouchMoved(Touch& touch) {
    frameTouchMoved(touch);
    if (carrying) carry(convertToNodeSpace(touch.getLocation()));
}

void GamePlayScenceDressUp::onTouchEnded(Touch& touch) {
    frameTouchEnded(touch);
    if (carrying) letGo();
}

void GamePlayScenceDressUp::carry(Vec2 point) {
    if (!itemMove) return;
    itemMove->setPosition(point);
    const Node* target = applyItem[currentCategory];
    if (target && itemMove->getBoundingBox().intersectsRect(target->getBoundingBox())) drop();
}

void GamePlayScenceDressUp::drop() {
    play(handTimeline, "HandEmpty" + std::to_string(currentCategory), false);
    sceneBusy = true;
    carrying = false;
    itemMove->runAction(MoveTo::create(kFlyTime, applyItem[currentCategory]->getPosition()));
    runAction(Sequence::create(DelayTime::create(kFlyTime), CallFunc::create([this] { applyChosenItem(); }),
                               DelayTime::create(kCheerDelay - kFlyTime), CallFunc::create([this] { cheer(); })));
}

void GamePlayScenceDressUp::applyChosenItem() {
    const DressUpCategory& kind = category(currentCategory);
    if (itemMove) itemMove->setVisible(false);
    if (shinestar && applyItem[currentCategory]) shinestar->setPosition(applyItem[currentCategory]->getPosition());
    if (Sprite* slot = wearSlot[currentCategory]) {
        slot->setTexture(kind.wornPicture(chosenItem + 1));
        slot->setVisible(true);
    }
    music.playRandomEffect("sounds/DressUpitem/", 4);
    music.playRandomEffect("sounds/DressUpitemApply/", 7);
    play(deerPose, "MainAni", false);
    if (kind.twinSlot && rightHorn) rightHorn->setTexture(kind.twinPicture(chosenItem + 1));
}

void GamePlayScenceDressUp::cheer() {
    music.playRandomEffect("sounds/Exp/", 11);
    if (shinestar) shinestar->resetSystem();
    sceneBusy = false;
}

void GamePlayScenceDressUp::onCovered() {
    if (carrying) putBack();
}

void GamePlayScenceDressUp::putBack() {
    letGo();
    if (grid) grid->setVisible(true);
    gridFun();
    choiceOpen = true;
}

void GamePlayScenceDressUp::letGo() {
    carrying = false;
    if (itemMove) itemMove->setVisible(false);
    play(handTimeline, "HandEmpty" + std::to_string(currentCategory), false);
}

}  // namespace game
