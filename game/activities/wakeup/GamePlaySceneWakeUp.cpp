#include "game/activities/wakeup/GamePlaySceneWakeUp.h"

#include "game/activities/wakeup/WakeUpTools.h"

#include <cstdlib>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "game/frame/LayerFactory.h"
#include "game/frame/NodeLookup.h"
#include "game/frame/Snapshot.h"
#include "game/reward/LevelUp.h"
#include "game/reward/SceneTargets.h"

namespace game {

using namespace engine;

namespace {

constexpr int kTreatmentActivity = 2;
constexpr double kGirlPause = 6.6666;

// The lookup by name sees direct children only, so a bone path is walked a level at a time.
Node* walk(Node* from, std::initializer_list<const char*> path) {
    for (const char* name : path) from = childOf(from, name);
    return from;
}

ParticleSystem* stoppedEmitter(Node* node) {
    auto* emitter = dynamic_cast<ParticleSystem*>(node);
    if (emitter) emitter->stopSystem();
    return emitter;
}

void setOpacityOf(Node* node, std::uint8_t value) {
    if (node) node->setOpacity(value);
}

}  // namespace

FrameLayout GamePlaySceneWakeUp::frameLayout() {
    FrameLayout l;
    l.homePosition = {40.f, 400.f};
    l.homeZ = 2;
    l.homeTarget = SceneTargets::toSelection();
    l.forwardPosition = Vec2{40.f, 320.f};
    l.forwardZ = 2;
    l.soundPosition = {40.f, 480.f};
    l.moreAppsNode = "moreApps";
    l.controlOrder = {FrameControl::Camera, FrameControl::SnapshotControls, FrameControl::MoreApps,
                      FrameControl::Home, FrameControl::Forward};
    l.emitters = {{"particles/DressUpEnd.plist", {480.f, 320.f}, 6}};
    l.trailZ = 6;
    return l;
}

GamePlaySceneWakeUp::GamePlaySceneWakeUp() : SceneFrame(frameLayout()) { setName("GamePlaySceneWakeUp"); }

GamePlaySceneWakeUp::~GamePlaySceneWakeUp() = default;

std::unique_ptr<GamePlaySceneWakeUp> GamePlaySceneWakeUp::create() { return createLayer<GamePlaySceneWakeUp>(); }

std::unique_ptr<Scene> GamePlaySceneWakeUp::createScene() { return createSceneWith<GamePlaySceneWakeUp>(); }

bool GamePlaySceneWakeUp::init() {
    buildFrame();
    clearFlags();

    pendingRoot_ = SceneReader::load(kFile);
    root = pendingRoot_.get();
    root->setPosition(0.f, 0.f);  // the touch point in the layer is then a point in the root
    mainTimeline = SceneReader::runTimeline(root, kFile);
    hold(mainTimeline, 0);

    shwerParticle = stoppedEmitter(walk(root, {"shower", "shwerParticle"}));
    bubbles = stoppedEmitter(childOf(root, "bubbles"));
    particleCircle = stoppedEmitter(childOf(root, "particleCircle"));
    particleEar = stoppedEmitter(childOf(root, "particleEar"));
    particlePaste = stoppedEmitter(childOf(root, "particlePaste"));
    paintStar = stoppedEmitter(childOf(root, "paintStar"));
    particleGuggle = stoppedEmitter(childOf(root, "particleGuggle"));

    deer = childOf(root, "deer");
    deerSofa = childOf(root, "deerSofa");
    girl = childOf(root, "girl");
    clock = childOf(root, "clock");
    startCharacter(deer, "awake_SkDeer.csb", deerPose, deerBreathing);
    startCharacter(deerSofa, "awake_SkDeer_0.csb", sofaPose, sofaBreathing);
    startCharacter(girl, "awake_MainCh0.csb", girlPose, girlBreathing);

    Node* face = walk(deer, {"MainBone", "BodyBone", "FaceBone"});
    foam = walk(face, {"foamBone", "foam"});
    waterDrops = walk(face, {"foamBone", "waterDrops"});
    earDust = walk(face, {"leftEarBone", "dust"});
    circle = childOf(face, "circle");
    lipDust = walk(face, {"lipBone", "dust"});
    setOpacityOf(lipDust, 255);
    setOpacityOf(foam, 0);
    setOpacityOf(waterDrops, 0);
    setOpacityOf(earDust, 255);
    setOpacityOf(circle, 255);

    findNodes();
    createFrameControls(root);
    createSnapshot({{40.f, 260.f}, 3, 0.f, true, {}});

    hand = addHintHand();
    return true;
}

void GamePlaySceneWakeUp::clearFlags() {
    tapeOpen = btn1Open = pasteOpen = btn4Open = btn5Open = false;
    brushOpen = brushDragging = glassOpen = glassDragging = false;
    eRemoverOpen = eRemoverDragging = cRemoverOpen = cRemoverDragging = false;
    soapOpen = soapDragging = showerOpen = showerDragging = towelOpen = towelDragging = false;
    pencilOpen.fill(false);
    pencilDragging.fill(false);
    rubSoundOn = false;
    itemOpen.fill(false);
    itemDragging.fill(false);
    currentItem = 0;
    itemHome.fill(Vec2{});
    for (int i = 0; i < kItems; ++i) itemStartFrame[i] = 1310 + 100 * i;
}

void GamePlaySceneWakeUp::startCharacter(Node* character, const char* file, Handle<Timeline>& pose, Handle<Timeline>& breathing) {
    pose = SceneReader::runTimeline(character, file);
    hold(pose, 0);
    breathing = SceneReader::runTimeline(character, file);
    play(breathing, "Breathing", true);
}

void GamePlaySceneWakeUp::findNodes() {
    btns = childOf(root, "btns");
    btnsTimeline = SceneReader::runTimeline(btns, "awakeBtns.csb");
    for (int n = 1; n <= 5; ++n) {
        btn[n - 1] = childOf(btns, ("btn" + std::to_string(n)).c_str());
        btnItem[n - 1] = childOf(btn[n - 1], "item");
    }
    tape = childOf(root, "tape");
    paste = childOf(root, "paste");
    brush = childOf(root, "brush");
    glass = childOf(root, "glass");
    eRemover = childOf(root, "eRemover");
    cRemover = childOf(root, "cRemover");
    soap = childOf(root, "soap");
    shower = childOf(root, "shower");
    towel = childOf(root, "towel");
    for (int i = 0; i < kPencils; ++i) pencil[i] = childOf(root, ("pencil" + std::to_string(i + 1)).c_str());
    bar = childOf(root, "bar");
    bar1 = childOf(bar, "bar1");
    if (bar) bar->setVisible(false);

    dummyTeeth = childOf(root, "dummyTeeth");
    dummyEar = childOf(root, "dummyEar");
    dummyCirlce = childOf(root, "dummyCirlce");
    dummyFace = childOf(root, "dummyFace");
    for (int i = 0; i < kPencils; ++i) dummyColor[i] = childOf(root, ("dummyColor" + std::to_string(i + 1)).c_str());
    Node* scenery = childOf(root, "scenery");
    for (int i = 0; i < 4; ++i) color[i] = childOf(scenery, ("color" + std::to_string(i + 1)).c_str());
    basket = childOf(root, "basket");
    for (int i = 0; i < kItems; ++i) item[i] = childOf(root, ("item" + std::to_string(i + 1)).c_str());
}

void GamePlaySceneWakeUp::onEnter() {
    SceneFrame::onEnter();
    if (entered_) return;
    entered_ = true;
    enterFrame(std::move(pendingRoot_));
}

void GamePlaySceneWakeUp::onEnterTransitionDidFinish() {
    SceneFrame::onEnterTransitionDidFinish();
    // The girl's idle loop lives until home or forward stop the layer's actions.
    auto once = [this] { play(girlPose, "MainAni", false); };
    runAction(RepeatForever::create(Sequence::create(CallFunc::create(once), DelayTime::create(kGirlPause),
                                                     CallFunc::create(once), DelayTime::create(kGirlPause))));
}

void GamePlaySceneWakeUp::onBannerClosed() {
    runAction(Sequence::create(
        DelayTime::create(0.7), CallFunc::create([this] { music.playEffect("sounds/wakeUp/speaking/start.mp3"); }),
        CallFunc::create([this] {
            play(mainTimeline, "clockAni", false);
            music.playEffect("sounds/wakeUp/clocksound.mp3");
        }),
        DelayTime::create(4.666), CallFunc::create([this] {
            play(mainTimeline, "deerWakEUP", false);
            music.stopAllEffect();
        }),
        DelayTime::create(1.0), CallFunc::create([this] {
            showHand({{204.f, 334.f}, HintFrom::Above});
            tapeOpen = true;
        })));
}

// ---- touches ----------------------------------------------------------------------------

bool GamePlaySceneWakeUp::onTouchBegan(Touch& touch) {
    Vec2 point;
    if (frameTouchBegan(touch, point) != Routing::Continue) return false;
    testStageTargets(point);
    return true;  // even on empty background: the trail follows the finger
}

void GamePlaySceneWakeUp::onTouchMoved(Touch& touch) {
    frameTouchMoved(touch);
    const Vec2 point = convertToNodeSpace(touch.getLocation());
    dragTools(point);
    dragItem(point);
}

void GamePlaySceneWakeUp::onTouchEnded(Touch& touch) {
    frameTouchEnded(touch);
    releaseTools();
    releaseItem();
}

void GamePlaySceneWakeUp::testStageTargets(Vec2 point) {
    // Every test runs; the chain keeps all but one gate closed.
    if (tapeOpen && hits(tape, point)) startMusic();
    if (btn1Open && hits(btn[0], point)) taskButtonStage(btn1Open, 50, "pasteCome", "pasteAni", pasteOpen);
    if (pasteOpen && hits(paste, point)) pasteDrops();
    pickUpTools(point, WakeUpTool::kBrush, WakeUpTool::kSoap);  // brush, glass, the two removers
    if (btn4Open && hits(btn[3], point)) taskButtonStage(btn4Open, 50, "soapScreenCome", "soapAni", soapOpen);
    pickUpTools(point, WakeUpTool::kSoap, WakeUpTool::kPencil1);  // soap, shower, towel
    if (btn5Open && hits(btn[4], point)) taskButtonStage(btn5Open, 0, "zoomInScreenCome", "pencilAni1", pencilOpen[0]);
    pickUpTools(point, WakeUpTool::kPencil1, WakeUpTool::kCount);
    pickUpItem(point);
}

void GamePlaySceneWakeUp::onCovered() {
    releaseTools();
    releaseItem();
}

void GamePlaySceneWakeUp::goForward() {
    SceneTargets::Factory treatment = SceneTargets::instance().activity(kTreatmentActivity);
    if (!treatment) {
        log("wake-up: the treatment scene is not here yet; staying");
        return;
    }
    Engine::get().events().removeAllEventListeners();
    stopAllActions();
    music.stopAllEffect();
    music.playEffect("sounds/selection.mp3");
    music.runScene(treatment());
}

// ---- the tap stages ---------------------------------------------------------------------

void GamePlaySceneWakeUp::startMusic() {
    music.playEffect("sounds/selection.mp3");
    tapeOpen = false;
    music.playbackGroundMusic("wakeUp/music.mp3");
    hideHand();
    runAction(Sequence::create(
        CallFunc::create([this] {
            play(mainTimeline, "MusicAni", true);
            play(sofaPose, "ani", true);
        }),
        DelayTime::create(10.0), CallFunc::create([this] {
            music.stopAllEffect();
            music.playbackGroundMusic("bg.mp3");
            playExpressionSound();
            burst();
            music.playEffect("sounds/completion.mp3");
        }),
        DelayTime::create(1.0), CallFunc::create([this] { play(mainTimeline, "tableCome", false); }),
        DelayTime::create(1.0), CallFunc::create([this] { play(btnsTimeline, "btnsCome", false); }),
        DelayTime::create(1.3), CallFunc::create([this] {
            play(btnsTimeline, "btnAni1", true);
            btn1Open = true;
        })));
}

void GamePlaySceneWakeUp::pasteDrops() {
    music.playEffect("sounds/selection.mp3");
    pasteOpen = false;
    runAction(Sequence::create(CallFunc::create([this] { play(mainTimeline, "dropPaste", false); }),
                               DelayTime::create(2.0), CallFunc::create([this] {
                                   playExpressionSound();
                                   burst();
                                   music.playEffect("sounds/completion.mp3");
                               }),
                               DelayTime::create(0.7), CallFunc::create([this] {
                                   play(mainTimeline, "brushAni", true);
                                   brushOpen = true;
                               })));
}

void GamePlaySceneWakeUp::taskButtonStage(bool& gate, int barFrame, const char* comes, const char* offer,
                                          bool& nextGate) {
    music.playEffect("sounds/selection.mp3");
    gate = false;
    hold(btnsTimeline, barFrame);
    runAction(Sequence::create(CallFunc::create([this, comes] { play(mainTimeline, comes, false); }),
                               DelayTime::create(1.0), CallFunc::create([this, offer, &nextGate] {
                                   play(mainTimeline, offer, true);
                                   nextGate = true;
                               })));
}

void GamePlaySceneWakeUp::playExpressionSound() {
    music.playRandomEffect("sounds/expressions/", 9);
}

void GamePlaySceneWakeUp::burst() {
    if (ParticleSystem* b = successBurst()) b->resetSystem();
}

void GamePlaySceneWakeUp::showHand(HintPoint hint) { pointHintHand(hand, hint); }

void GamePlaySceneWakeUp::hideHand() { hand->setVisible(false); }

// ---- the end ----------------------------------------------------------------------------

void GamePlaySceneWakeUp::theEnd() {
    runAction(Sequence::create(
        CallFunc::create([this] {
            music.playEffect("sounds/completion.mp3");
            burst();
            playExpressionSound();
        }),
        DelayTime::create(0.7), CallFunc::create([this] { play(mainTimeline, "basketGo", false); }),
        DelayTime::create(1.5), CallFunc::create([this] {
            showLevelUp(kActivityNumber);
        })));
}

}  // namespace game
