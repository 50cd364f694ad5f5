#include "game/activities/treatment/GamePlaySceneTreatment.h"

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "game/frame/LayerFactory.h"
#include "game/reward/SceneTargets.h"
#include "game/frame/NodeLookup.h"

namespace game {

using namespace engine;

namespace {

constexpr int kEatingActivity = 3;
constexpr double kFirstPiece = 3.0;
constexpr const char* kSelection = "sounds/selection.mp3";

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

}  // namespace

FrameLayout GamePlaySceneTreatment::frameLayout() {
    FrameLayout l;
    l.physics = true;
    l.homePosition = {40.f, 500.f};
    l.homeZ = 1;
    l.homeTarget = SceneTargets::toSelection();
    l.homeClosesGate = true;
    l.forwardPosition = Vec2{40.f, 340.f};
    l.forwardZ = 1;
    l.soundPosition = {40.f, 420.f};
    l.moreAppsNode = "apppromotionbtn";
    l.controlOrder = {};  // home, forward, more-apps: tested by the scene, none ends the touch
    l.emitters = {{"particles/DressUpEnd.plist", {480.f, 320.f}, 5}, {"particles/dressExp.plist", {510.f, 50.f}, 6}};
    l.trailZ = 6;
    l.trailAfterControls = true;
    return l;
}

GamePlaySceneTreatment::GamePlaySceneTreatment() : SceneFrame(frameLayout()) { setName("GamePlaySceneTreatment"); }

GamePlaySceneTreatment::~GamePlaySceneTreatment() = default;

std::unique_ptr<GamePlaySceneTreatment> GamePlaySceneTreatment::create() {
    return createLayer<GamePlaySceneTreatment>();
}

std::unique_ptr<Scene> GamePlaySceneTreatment::createScene() { return createSceneWith<GamePlaySceneTreatment>(); }

bool GamePlaySceneTreatment::init() {
    buildFrame();
    clearState();

    auto tree = SceneReader::load(kFile);
    tree->setAnchorPoint({0.5f, 0.5f});
    tree->setPosition(480.f, 320.f);
    root = addChild(std::move(tree), 0);
    mainTimeline = SceneReader::runTimeline(root, kFile);
    hold(mainTimeline, 0);

    findNodes();
    startCharacters();
    LoadButton();
    return true;
}

void GamePlaySceneTreatment::LoadButton() { createFrameControls(root); }

void GamePlaySceneTreatment::clearState() {
    sceneBusy = false;
    rubbingSound = false;
    brushOpen = brushDragging = false;
    itemOpen.fill(false);
    itemDragging.fill(false);
    nailOpen.fill(false);
    nailDragging.fill(false);
    toolOpen.fill(false);
    toolDragging.fill(false);
    boneOpen.fill(false);
    boneDragging.fill(false);
    currentItem = currentNail = currentTool = currentBone = 0;
    nailHome = {Vec2{526.25f, 51.67f}, Vec2{457.77f, 47.36f}, Vec2{344.69f, 61.23f}};
    boneHome = {Vec2{551.87f, 243.54f}, Vec2{384.31f, 244.95f}, Vec2{681.44f, 54.67f}, Vec2{786.51f, 67.85f}};
}

Node* GamePlaySceneTreatment::need(Node* parent, const std::string& name) {
    Node* found = parent ? parent->getChildByName(name) : nullptr;
    if (!found) log("treatment: the scene file has no node \"%s\"", name.c_str());
    return found;
}

void GamePlaySceneTreatment::findNodes() {
    backBg = need(root, "BackBg");
    backTimeline = SceneReader::runTimeline(backBg, "TreatmentBack.csb");
    hold(backTimeline, 0);
    play(backTimeline, "BirdAni", true);

    colourgrid = need(root, "colourgrid");
    brush = dynamic_cast<Sprite*>(need(root, "Brush"));
    colourHouse = dynamic_cast<Sprite*>(need(root, "ColourHouse"));

    for (int i = 0; i < 2; ++i) {
        butterfly[i] = need(backBg, numbered("Butterfly", i));
        music.playAnimation(butterfly[i], 100, "butterfly/", 0.1f, static_cast<unsigned>(-1), false);
    }
    for (int i = 0; i < 3; ++i) ch[i] = need(root, numbered("Ch", i));

    houseBg = need(root, "HouseBg");
    houseTimeline = SceneReader::runTimeline(houseBg, "TreatmentHouseMaking.csb");
    hold(houseTimeline, 0);
    for (int j = 0; j < kPieces; ++j) {
        item[j] = need(houseBg, numbered("item", j));
        applyitem[j] = need(houseBg, numbered("Applyitem", j));
        dummy[j] = need(houseBg, numbered("dummy", j));
        if (item[j]) itemHome[j] = item[j]->getPosition();
    }
    for (int j = 0; j < kNails; ++j) {
        nail[j] = need(root, numbered("Nail", j));
        nailDummy[j] = need(root, numbered("NailDummy", j));
    }
    for (int j = 0; j < kColours; ++j) inner[j] = need(colourgrid, numbered("inner", j));

    treatBg = need(root, "TreatBg");
    boneBg = need(root, "BoneBg");
    toolTimeline = SceneReader::runTimeline(treatBg, "TreatmentWorking.csb");
    hold(toolTimeline, 0);
    boneTimeline = SceneReader::runTimeline(boneBg, "TreatmentBonejoining.csb");
    hold(boneTimeline, 0);
    for (int k = 0; k < kTools; ++k) {
        toolDummy[k] = need(root, numbered("Dummy", k));
        btn[k] = need(treatBg, numbered("btn", k));
    }
    for (int k = 0; k < kBones; ++k) {
        crackbone[k] = need(boneBg, numbered("crackbone", k));
        dummybone[k] = need(boneBg, numbered("dummybone", k));
    }
}

void GamePlaySceneTreatment::startCharacters() {
    for (int i = 0; i < 3; ++i) {
        const std::string file = "TreatmentCh" + std::to_string(i) + ".csb";
        breathing[i] = SceneReader::runTimeline(ch[i], file);
        hold(breathing[i], 0);
        pose[i] = SceneReader::runTimeline(ch[i], file);
        hold(pose[i], 0);
        play(breathing[i], "Breathing", true);
    }
}

void GamePlaySceneTreatment::onEnter() {
    SceneFrame::onEnter();
    if (entered_) return;
    entered_ = true;
    enterFrame(nullptr);
}

void GamePlaySceneTreatment::onEnterTransitionDidFinish() {
    SceneFrame::onEnterTransitionDidFinish();
    music.playEffect("sounds/Treatmentstart.mp3");
    play(pose[0], "MainAni", true);
    play(pose[1], "MainAni", true);
    runAction(Sequence::create(DelayTime::create(kFirstPiece), CallFunc::create([this] {
                                   DragFamily::table()[DragFamily::kPieces].offer(*this, 0, DragFamily::Busy::Keep);
                               })));
}

// ---- touches ----------------------------------------------------------------------------

bool GamePlaySceneTreatment::onTouchBegan(Touch& touch) {
    Vec2 point;
    if (frameTouchBegan(touch, point) != Routing::Continue) return false;
    testFrameControls(point);
    if (pickUp(point)) return true;
    chooseColour(touch.getLocation());
    pickUpBrush(point);
    return true;  // even with nothing open: the trail follows the finger
}

void GamePlaySceneTreatment::testFrameControls(Vec2 point) {
    if (hits(homeButton(), point)) goHome();
    if (hits(forwardButton(), point)) goForward();
    if (hits(moreAppsButton(), point)) openMoreApps();
}

void GamePlaySceneTreatment::onTouchMoved(Touch& touch) {
    frameTouchMoved(touch);
    const Vec2 point = convertToNodeSpace(touch.getLocation());
    carry(point);
    if (brushDragging) rub(point);
}

void GamePlaySceneTreatment::onTouchEnded(Touch& touch) {
    frameTouchEnded(touch);
    rubbingSound = false;
    snapBack();
    if (brushDragging) releaseBrush();
}

void GamePlaySceneTreatment::onCovered() {
    rubbingSound = false;
    snapBack();
    if (brushDragging) releaseBrush();
}

void GamePlaySceneTreatment::goForward() {
    SceneTargets::Factory eating = SceneTargets::instance().activity(kEatingActivity);
    if (!eating) {
        log("treatment: the eating scene is not here yet; staying");
        return;
    }
    stopAllActions();  // the steps it had started: no hint or menu after it has left
    music.stopAllEffect();
    music.disableSceneTouch();
    music.playEffect(kSelection);
    Engine::get().events().removeAllEventListeners();
    music.runWithInterScene(eating());
}

// ---- shared steps -------------------------------------------------------------------------

void GamePlaySceneTreatment::completionJingle() {
    music.stopAllEffect();
    music.playEffect("sounds/completion-sound-1.mp3");
}

void GamePlaySceneTreatment::cheer() {
    sceneBusy = false;
    burst();
    playExpressionSound();
}

void GamePlaySceneTreatment::playExpressionSound() { music.playRandomEffect("sounds/TreatmentExp/", kCheers); }

void GamePlaySceneTreatment::burst() {
    if (ParticleSystem* b = successBurst()) b->resetSystem();
}

void GamePlaySceneTreatment::runChain(const Chain& chain) {
    std::vector<std::unique_ptr<Action>> later;
    double at = 0.0;
    for (const ChainStep& step : chain) {
        if (step.at <= 0.0) {
            step.run(*this);
            continue;
        }
        if (step.at > at) later.push_back(DelayTime::create(step.at - at));
        at = step.at;
        later.push_back(CallFunc::create([this, run = step.run] { run(*this); }));
    }
    if (!later.empty()) runAction(Sequence::create(std::move(later)));
}

void GamePlaySceneTreatment::stop(Timeline* timeline) {
    if (timeline) timeline->pause();
}

}  // namespace game
