/*
 * Builds the wake-up scene from its scene file and drives the tapped stages from the alarm to the
 * level-up. init loads the tree, finds the nodes and timelines and fills the playfield's table;
 * the tree joins the layer on the first entry. A tap closes its own gate and starts a chain of
 * timed steps that opens the next one. Control passes from the tape and the buttons to the carried
 * tools and items, which hand it back by opening a button's gate or calling theEnd. The gates, the
 * nodes and the main and button timelines are the state they share.
 */
#include "game/activities/wakeup/GamePlaySceneWakeUp.h"

#include <cstdint>
#include <functional>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/wakeup/WakeUpTools.h"
#include "game/frame/LayerFactory.h"
#include "game/frame/Snapshot.h"
#include "game/reward/SceneTargets.h"

namespace game {

using namespace engine;

namespace {

// Seconds between two plays of the girl's idle animation; the repeated round is twice as long.
constexpr double kGirlPause = 6.6666;
// The opening after the banner: the alarm rings, the fawn wakes, the tape is offered.
constexpr double kAlarm = 0.7;
// The times count from the start of the chain, not from the step before: 0.7 + 4.666 puts the
// waking at 5.366 s and the tape's offer at 6.366 s.
constexpr double kWakes = kAlarm + 4.666;
constexpr double kTapeOffered = kWakes + 1.0;
// The music stage from the tap on the tape.
constexpr double kMusicEnds = 10.0;
// The table comes at 11 s, the bar at 12 s and the first button's offer at 13.3 s; a changed
// kMusicEnds moves all three.
constexpr double kTableComes = kMusicEnds + 1.0;
constexpr double kBarComes = kTableComes + 1.0;
constexpr double kButton1Offered = kBarComes + 1.3;
// The end from the fourth thing's last step.
constexpr double kBasketGoes = 0.7;
// 0.7 + 1.5 = 2.2 s, so the basket has 1.5 s to go before the level-up.
constexpr double kLevelUp = kBasketGoes + 1.5;

// Gives null for a missing node and for one that is no particle system, so users test the pointer
// first. The emitter is stopped to stay quiet until a stage resets it.
ParticleSystem* stoppedEmitter(Node* node) {
    auto* emitter = dynamic_cast<ParticleSystem*>(node);
    if (emitter) emitter->stopSystem();
    return emitter;
}

void setOpacityOf(Node* node, std::uint8_t value) {
    if (node) node->setOpacity(value);
}

}  // namespace

// Home, forward and sound stand in one column at x = 40, at y 400, 320 and 480. init puts the
// snapshot control into the same column at y 260, so look at all four before moving one.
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

GamePlaySceneWakeUp::GamePlaySceneWakeUp() : ActivityScene(frameLayout(), "wake-up", Leave{}) {
    setName("GamePlaySceneWakeUp");
}

GamePlaySceneWakeUp::~GamePlaySceneWakeUp() = default;

std::unique_ptr<GamePlaySceneWakeUp> GamePlaySceneWakeUp::create() { return createLayer<GamePlaySceneWakeUp>(); }

std::unique_ptr<Scene> GamePlaySceneWakeUp::createScene() { return createSceneWith<GamePlaySceneWakeUp>(); }

bool GamePlaySceneWakeUp::init() {
    buildFrame();
    clearFlags();

    // pendingRoot_ owns the tree until the first onEnter hands it over; root is only a plain
    // pointer to the same tree.
    pendingRoot_ = SceneReader::load(kFile);
    root = pendingRoot_.get();
    root->setPosition(0.f, 0.f);  // the touch point in the layer is then a point in the root
    mainTimeline = SceneReader::runTimeline(root, kFile);
    hold(mainTimeline, 0);

    shwerParticle = stoppedEmitter(nodes.need(root, {"shower", "shwerParticle"}));
    bubbles = stoppedEmitter(nodes.need(root, "bubbles"));
    particleCircle = stoppedEmitter(nodes.need(root, "particleCircle"));
    particleEar = stoppedEmitter(nodes.need(root, "particleEar"));
    particlePaste = stoppedEmitter(nodes.need(root, "particlePaste"));
    paintStar = stoppedEmitter(nodes.need(root, "paintStar"));
    particleGuggle = stoppedEmitter(nodes.need(root, "particleGuggle"));

    deer = nodes.need(root, "deer");
    deerSofa = nodes.need(root, "deerSofa");
    girl = nodes.need(root, "girl");
    clock = nodes.need(root, "clock");
    startCharacter(deer, "awake_SkDeer.csb", deerPose, deerBreathing);
    startCharacter(deerSofa, "awake_SkDeer_0.csb", sofaPose, sofaBreathing);
    startCharacter(girl, "awake_MainCh0.csb", girlPose, girlBreathing);

    Node* face = nodes.need(deer, {"MainBone", "BodyBone", "FaceBone"});
    foam = nodes.need(face, {"foamBone", "foam"});
    waterDrops = nodes.need(face, {"foamBone", "waterDrops"});
    earDust = nodes.need(face, {"leftEarBone", "dust"});
    circle = nodes.need(face, "circle");
    lipDust = nodes.need(face, {"lipBone", "dust"});
    // The layers start where the rubbing needs them: dust and marks opaque to be faded down, foam
    // and drops clear to be faded up. A rub step changes the opacity by one, so about 250 steps
    // from 255 or 0 stay inside a byte.
    setOpacityOf(lipDust, 255);
    setOpacityOf(foam, 0);
    setOpacityOf(waterDrops, 0);
    setOpacityOf(earDust, 255);
    setOpacityOf(circle, 255);

    findNodes();
    createFrameControls(root);
    createSnapshot({{40.f, 260.f}, 3, 0.f, true, {}});

    hand = addHintHand();
    addThings();
    return true;
}

// With every gate shut, no stage target answers a touch until onBannerClosed opens the tape. The
// item homes stay zero until startBasket reads the real positions.
void GamePlaySceneWakeUp::clearFlags() {
    tapeOpen = btn1Open = pasteOpen = btn4Open = btn5Open = false;
    brushOpen = glassOpen = eRemoverOpen = cRemoverOpen = false;
    soapOpen = showerOpen = towelOpen = false;
    pencilOpen.fill(false);
    rubSoundOn = false;
    itemOpen.fill(false);
    currentItem = 0;
    itemHome.fill(Vec2{});
    // Items 0 to 3 get frames 1310, 1410, 1510 and 1610 of the main timeline, held when the item
    // is picked up.
    for (int i = 0; i < kItems; ++i) itemStartFrame[i] = 1310 + 100 * i;
}

// Two timelines run from the same file on one character: the breathing loops on its own while the
// pose timeline is held or plays an answer.
void GamePlaySceneWakeUp::startCharacter(Node* character, const char* file, Handle<Timeline>& pose, Handle<Timeline>& breathing) {
    pose = SceneReader::runTimeline(character, file);
    hold(pose, 0);
    breathing = SceneReader::runTimeline(character, file);
    play(breathing, "Breathing", true);
}

void GamePlaySceneWakeUp::findNodes() {
    btns = nodes.need(root, "btns");
    btnsTimeline = SceneReader::runTimeline(btns, "awakeBtns.csb");
    // The scene file counts from 1 and the arrays from 0, so btn[3] is "btn4".
    for (int n = 1; n <= 5; ++n) {
        btn[n - 1] = nodes.need(btns, "btn", n);
        btnItem[n - 1] = nodes.need(btn[n - 1], "item");
    }
    tape = nodes.need(root, "tape");
    paste = nodes.need(root, "paste");
    brush = nodes.need(root, "brush");
    glass = nodes.need(root, "glass");
    eRemover = nodes.need(root, "eRemover");
    cRemover = nodes.need(root, "cRemover");
    soap = nodes.need(root, "soap");
    shower = nodes.need(root, "shower");
    towel = nodes.need(root, "towel");
    for (int i = 0; i < kPencils; ++i) pencil[i] = nodes.need(root, "pencil", i + 1);
    bar = nodes.need(root, "bar");
    bar1 = nodes.need(bar, "bar1");
    // Hidden until the first rub step shows it; finishTool hides it again.
    if (bar) bar->setVisible(false);

    dummyTeeth = nodes.need(root, "dummyTeeth");
    dummyEar = nodes.need(root, "dummyEar");
    dummyCirlce = nodes.need(root, "dummyCirlce");
    dummyFace = nodes.need(root, "dummyFace");
    for (int i = 0; i < kPencils; ++i) dummyColor[i] = nodes.need(root, "dummyColor", i + 1);
    Node* scenery = nodes.need(root, "scenery");
    // There are four colours for three pencils: the last pencil fades in both color[2] and
    // color[3].
    for (int i = 0; i < 4; ++i) color[i] = nodes.need(scenery, "color", i + 1);
    basket = nodes.need(root, "basket");
    for (int i = 0; i < kItems; ++i) item[i] = nodes.need(root, "item", i + 1);
}

// The stage targets in the order a began touch tests them; every tap row is tested (the
// chain keeps all but one gate closed).
void GamePlaySceneWakeUp::addThings() {
    // The row keeps references to scene members, so it reads the node and the gate as they are at
    // the touch. A local variable passed here would dangle in the table.
    auto tap = [this](Node* const& node, const bool& gate, std::function<void()> onTap) {
        playfield.add(Tap{[&node] { return node; }, [&gate] { return gate; }, std::move(onTap)});
    };
    tap(tape, tapeOpen, [this] { startMusic(); });
    // Only buttons 1, 4 and 5 are tapped; buttons 2 and 3 are the grips of the two removers and
    // come with the tools' rows.
    tap(btn[0], btn1Open, [this] { taskButtonStage(btn1Open, 50, "pasteCome", "pasteAni", pasteOpen); });
    tap(paste, pasteOpen, [this] { pasteDrops(); });
    // The second index is not included, so the soap begins the next slice and no tool is added
    // twice.
    addTools(WakeUpTool::kBrush, WakeUpTool::kSoap);  // brush, glass, the two removers
    tap(btn[3], btn4Open, [this] { taskButtonStage(btn4Open, 50, "soapScreenCome", "soapAni", soapOpen); });
    addTools(WakeUpTool::kSoap, WakeUpTool::kPencil1);  // soap, shower, towel
    tap(btn[4], btn5Open, [this] { taskButtonStage(btn5Open, 0, "zoomInScreenCome", "pencilAni1", pencilOpen[0]); });
    addTools(WakeUpTool::kPencil1, WakeUpTool::kCount);
    addItems();
}

void GamePlaySceneWakeUp::onEnter() {
    SceneFrame::onEnter();
    // The tree can be handed over only once: after the move pendingRoot_ is empty, and a second
    // entry must not pass it on.
    if (entered_) return;
    entered_ = true;
    enterFrame(std::move(pendingRoot_));
}

void GamePlaySceneWakeUp::onEnterTransitionDidFinish() {
    SceneFrame::onEnterTransitionDidFinish();
    // The girl's idle loop lives until the scene is left by home or forward.
    auto once = [this] { play(girlPose, "MainAni", false); };
    // Plays at 0 and 6.6666 s in a round of 13.3332 s keep the same pause within a round and
    // between rounds.
    steps.repeat({{0.0, once}, {kGirlPause, once}}, 2 * kGirlPause);
}

void GamePlaySceneWakeUp::onBannerClosed() {
    steps.run({
        {kAlarm, [this] { music.playEffect("sounds/wakeUp/speaking/start.mp3"); }},
        {kAlarm, [this] {
             play(mainTimeline, "clockAni", false);
             music.playEffect("sounds/wakeUp/clocksound.mp3");
         }},
        {kWakes, [this] {
             play(mainTimeline, "deerWakEUP", false);
             // Silences the clock, and the spoken start too if it is still running.
             music.stopAllEffect();
         }},
        {kTapeOffered, [this] {
             showHand({{204.f, 334.f}, HintFrom::Above});
             tapeOpen = true;
         }},
    });
}

// ---- the tap stages ---------------------------------------------------------------------

void GamePlaySceneWakeUp::startMusic() {
    music.playEffect("sounds/selection.mp3");
    // Closed before the chain starts, so a second tap cannot run the stage twice.
    tapeOpen = false;
    music.playbackGroundMusic("wakeUp/music.mp3");
    hideHand();
    steps.run({{0.0, [this] {
                    play(mainTimeline, "MusicAni", true);
                    play(sofaPose, "ani", true);
                }},
               {kMusicEnds, [this] {
                    // Must come first, or it would also cut off the voice and the completion sound
                    // started below.
                    music.stopAllEffect();
                    music.playbackGroundMusic("bg.mp3");
                    playExpressionSound();
                    burst();
                    music.playEffect("sounds/completion.mp3");
                }},
               {kTableComes, [this] { play(mainTimeline, "tableCome", false); }},
               {kBarComes, [this] { play(btnsTimeline, "btnsCome", false); }},
               {kButton1Offered, [this] {
                    play(btnsTimeline, "btnAni1", true);
                    btn1Open = true;
                }}},
              StepStart::NextFrame);
}

void GamePlaySceneWakeUp::pasteDrops() {
    music.playEffect("sounds/selection.mp3");
    pasteOpen = false;
    steps.run({{0.0, [this] { play(mainTimeline, "dropPaste", false); }},
               {2.0, [this] {
                    playExpressionSound();
                    burst();
                    music.playEffect("sounds/completion.mp3");
                }},
               {2.7, [this] {
                    play(mainTimeline, "brushAni", true);
                    // From here the tools' table takes over, until its cRemover row opens button
                    // 4.
                    brushOpen = true;
                }}},
              StepStart::NextFrame);
}

void GamePlaySceneWakeUp::taskButtonStage(bool& gate, int barFrame, const char* comes, const char* offer,
                                          bool& nextGate) {
    // Both gates are references to scene members, and nextGate is written a second after this
    // method has returned, so a local must not be passed. For button 1 the bar is held at frame
    // 50, "pasteCome" plays, and at 1 s "pasteAni" loops and pasteOpen turns true.
    music.playEffect("sounds/selection.mp3");
    gate = false;
    hold(btnsTimeline, barFrame);
    steps.run({{0.0, [this, comes] { play(mainTimeline, comes, false); }},
               {1.0, [this, offer, &nextGate] {
                    play(mainTimeline, offer, true);
                    nextGate = true;
                }}},
              StepStart::NextFrame);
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
    // Reached from the last step of the fourth item's chain; no gate is opened any more.
    steps.run({{0.0, [this] {
                    music.playEffect("sounds/completion.mp3");
                    burst();
                    playExpressionSound();
                }},
               {kBasketGoes, [this] { play(mainTimeline, "basketGo", false); }},
               {kLevelUp, [this] { endWithLevelUp(); }}},
              StepStart::NextFrame);
}

}  // namespace game
