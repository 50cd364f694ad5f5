/*
 * Builds the eating scene and drives its chain of steps. In init the tree is loaded, the
 * characters start and the taps and foods are registered, but the tree is handed to the frame only
 * in onEnter, and the first item button opens only after the banner has closed. From there a touch
 * goes through targetNode and gate to startStep, which closes the gate and schedules the row's
 * moves. Then doMove carries out each move, and the last ones open the next gate. The gate flags
 * are the shared state that says how far the child has come.
 */
#include "game/activities/eating/GamePlaySceneEating.h"

#include <string>

#include "engine/base/Log.h"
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
constexpr double kStartDelay = 0.7;
constexpr double kBarArrives = 1.3;
}  // namespace

FrameLayout GamePlaySceneEating::frameLayout() {
    FrameLayout l;
    l.homePosition = {40.f, 420.f};
    l.homeZ = 1;
    l.homeTarget = SceneTargets::toSelection();
    l.forwardPosition = Vec2{40.f, 340.f};
    l.forwardZ = 1;
    l.soundPosition = {40.f, 500.f};
    l.moreAppsNode = "moreApps";
    l.controlOrder = {FrameControl::Camera, FrameControl::SnapshotControls, FrameControl::MoreApps,
                      FrameControl::Home, FrameControl::Forward};
    l.emitters = {{"particles/DressUpEnd.plist", {480.f, 320.f}, 6}};
    l.trailZ = 6;
    return l;
}

GamePlaySceneEating::GamePlaySceneEating() : ActivityScene(frameLayout(), "eating", Leave{}) {
    setName("GamePlaySceneEating");
}

GamePlaySceneEating::~GamePlaySceneEating() = default;

std::unique_ptr<GamePlaySceneEating> GamePlaySceneEating::create() { return createLayer<GamePlaySceneEating>(); }

std::unique_ptr<Scene> GamePlaySceneEating::createScene() { return createSceneWith<GamePlaySceneEating>(); }

bool GamePlaySceneEating::init() {
    buildFrame();
    clearFlags();

    pendingRoot_ = SceneReader::load(kFile);
    // pendingRoot_ owns the tree until onEnter passes it on. root and the nodes found below it
    // stay valid across that move, since only the ownership changes hands.
    root = pendingRoot_.get();
    root->setPosition(0.f, 0.f);  // the layer's touch point is then a point in the root
    mainTimeline = SceneReader::runTimeline(root, kFile);
    hold(mainTimeline, 0);

    findNodes();
    startCharacter(deer, "eating_MainCh1.csb", deerPose, deerBreathing);
    startCharacter(girl, "eating_MainCh0.csb", girlPose, girlBreathing);
    btnsTimeline = SceneReader::runTimeline(btns, "eatingBtns.csb");  // rests at its first frame until played

    createFrameControls(root);
    createSnapshot({{40.f, 260.f}, 3, 0.f, true, {}});

    // The hand comes before the taps and the foods because their callbacks use it, and hideHand
    // does so without a null test.
    hand = addHintHand();
    addChainTaps();
    addFoods();
    return true;
}

void GamePlaySceneEating::clearFlags() {
    itemButtonOpen.fill(false);
    girlFrisbeeOpen = deerBallOpen1 = deerBallOpen2 = deerHoloOpen1 = deerHoloOpen2 = carOpen1 = carOpen2 = false;
    foodOpen.fill(false);
    // Only filler: recordFoodHomes puts in the real places during the same step that opens the
    // first food.
    foodHome.fill(Vec2{});
    // The frames are 170 apart: food 0 rests at 370, food 1 at 540 and food 8 at 1730. Picking a
    // food up holds the main timeline at its frame, so these numbers have to agree with the
    // animation in the scene file.
    for (int i = 0; i < kFoods; ++i) foodStartFrame[i] = 370 + 170 * i;
}

void GamePlaySceneEating::findNodes() {
    // A damaged file may lack any of these: the scene says which and plays on without them.
    deer = nodes.need(root, "deer");
    girl = nodes.need(root, "girl");
    btns = nodes.need(root, "btns");
    for (int n = 1; n <= kButtons; ++n) {
        btn[n - 1] = nodes.need(btns, "btn", n);
        // The name is the same in each button, so the search starts at the button and not at the
        // root. A missing button leaves its item null without a second lookup.
        btnItem[n - 1] = btn[n - 1] ? nodes.need(btn[n - 1], "item") : nullptr;
    }
    dummyFace = nodes.need(root, "dummyFace");
    // Taps on the characters are tested against these two nodes, not against deer and girl, which
    // carry the animations.
    dummyDeer = nodes.need(root, "dummyDeer");
    dummyGirl = nodes.need(root, "dummyGirl");
    car = nodes.need(root, "car");
    for (int i = 0; i < kFoods; ++i) food[i] = nodes.need(root, "food", i + 1);
    // The pointer is not kept; the lookup serves to report a scene file that lacks the node.
    nodes.need(root, "moreApps");
}

void GamePlaySceneEating::startCharacter(Node* character, const char* file, Handle<Timeline>& pose,
                                         Handle<Timeline>& breathing) {
    // Pose and breathing are separate timelines on one node, so a step can play or hold the pose
    // while the breathing loop goes on.
    pose = SceneReader::runTimeline(character, file);
    hold(pose, 0);
    breathing = SceneReader::runTimeline(character, file);
    play(breathing, "Breathing", true);
}

void GamePlaySceneEating::onEnter() {
    SceneFrame::onEnter();
    // The first entry moves pendingRoot_ away, so running the rest again would hand the frame an
    // empty tree.
    if (entered_) return;
    entered_ = true;
    enterFrame(std::move(pendingRoot_));
}

void GamePlaySceneEating::onBannerClosed() {
    steps.run({
        {kStartDelay, [this] {
             music.playEffect("sounds/eating/speaking/start.mp3");
             play(btnsTimeline, "btnsCome", false);
         }},
        {kStartDelay + kBarArrives, [this] {
             play(btnsTimeline, "btnAni1", true);
             // No row of the chain opens the first button's gate, so it is opened here, together
             // with the loop that calls for the tap.
             itemButtonOpen[0] = true;
         }},
    });
}

// ---- the chain --------------------------------------------------------------------------

bool& GamePlaySceneEating::gate(EatingGate g) {
    // Returns a reference because reading and writing both go through it: the taps test the flag,
    // startStep clears it and doMove sets it.
    switch (g) {
        case EatingGate::ItemButton1: return itemButtonOpen[0];
        case EatingGate::ItemButton2: return itemButtonOpen[1];
        case EatingGate::ItemButton3: return itemButtonOpen[2];
        case EatingGate::ItemButton4: return itemButtonOpen[3];
        case EatingGate::ItemButton5: return itemButtonOpen[4];
        case EatingGate::GirlFrisbee: return girlFrisbeeOpen;
        case EatingGate::DeerBall1: return deerBallOpen1;
        case EatingGate::DeerBall2: return deerBallOpen2;
        case EatingGate::DeerHolo1: return deerHoloOpen1;
        case EatingGate::DeerHolo2: return deerHoloOpen2;
        case EatingGate::Car1: return carOpen1;
        case EatingGate::Car2: return carOpen2;
        case EatingGate::Food1: return foodOpen[0];
    }
    // Reached only with a value outside the enum; the reference must still name a real flag.
    return foodOpen[0];
}

Node* GamePlaySceneEating::targetNode(EatingTarget t) const {
    switch (t) {
        case EatingTarget::ItemButton1: return btn[0];
        case EatingTarget::ItemButton2: return btn[1];
        case EatingTarget::ItemButton3: return btn[2];
        case EatingTarget::ItemButton4: return btn[3];
        case EatingTarget::ItemButton5: return btn[4];
        case EatingTarget::Girl: return dummyGirl;
        case EatingTarget::Deer: return dummyDeer;
        case EatingTarget::Car: return car;
    }
    return nullptr;
}

// The rows name a track and not a timeline, because the table is static while the timelines belong
// to one scene.
Timeline* GamePlaySceneEating::timelineOf(EatingTrack t) const {
    switch (t) {
        case EatingTrack::Main: return mainTimeline;
        case EatingTrack::ItemBar: return btnsTimeline;
        case EatingTrack::GirlPose: return girlPose;
        case EatingTrack::DeerPose: return deerPose;
    }
    return nullptr;
}

void GamePlaySceneEating::addChainTaps() {
    // Every row is tested, in order (the touch goes on); the chain keeps all but one gate
    // closed, so one tap starts one step.
    for (const EatingRow& row : EatingChain::rows()) {
        const EatingRow* r = &row;  // the table is static: it outlives the scene
        // All three run at touch time, so a gate that opens later takes effect without registering
        // the tap again.
        playfield.add(Tap{[this, r] { return targetNode(r->target); }, [this, r] { return gate(r->gate); },
                          [this, r] { startStep(*r); }});
    }
}

void GamePlaySceneEating::startStep(const EatingRow& row) {
    log("eating: %s", row.step);
    music.playEffect("sounds/selection.mp3");
    // Closed at once, while the moves start only on the next frame: a quick second tap finds the
    // gate shut and cannot start the step twice.
    gate(row.gate) = false;
    switch (row.kind) {
        case EatingStepKind::SetUp: hold(btnsTimeline, EatingChain::kBarRestFrame); break;
        // Only the plays need this. The hand is shown just by steps that lead to a play, and steps
        // that lead to a bar button let the bar's animation call instead.
        case EatingStepKind::Play: hideHand(); break;
        case EatingStepKind::Table: hold(btnsTimeline, EatingChain::kBarAwayFrame); break;
    }
    Steps chain;
    // m refers to a move inside the static table, so capturing it by reference stays valid after
    // the loop ends. With a row built on the stack, the callbacks would outlive their moves.
    for (const EatingMove& m : row.moves) chain.push_back({m.at, [this, &m] { doMove(m); }});
    // Times count from the next frame, so in a set-up the move at 1.0 opens the play's gate about
    // a second after the tap.
    steps.run(std::move(chain), StepStart::NextFrame);
}

void GamePlaySceneEating::doMove(const EatingMove& m) {
    using Kind = EatingMove::Kind;
    switch (m.kind) {
        case Kind::Play: play(timelineOf(m.track), m.name, m.loop); break;
        case Kind::Hold: hold(timelineOf(m.track), m.frame); break;
        case Kind::Expression: playExpressionSound(); break;
        case Kind::Success: success(); break;
        case Kind::ShowHand: showHand(m.hint); break;
        case Kind::Open: gate(m.gate) = true; break;
        case Kind::RecordFoodHomes: recordFoodHomes(); break;
    }
}

// ---- shared endings ---------------------------------------------------------------------

void GamePlaySceneEating::playExpressionSound() { music.playRandomEffect("sounds/expressions/", 9); }

void GamePlaySceneEating::success() {
    // The burst may be missing; the sound plays either way.
    if (ParticleSystem* b = successBurst()) b->resetSystem();
    music.playEffect("sounds/completion.mp3");
}

void GamePlaySceneEating::showHand(HintPoint hint) { pointHintHand(hand, hint); }

// Hiding a hand that is already hidden changes nothing, so callers need not know whether it is
// showing.
void GamePlaySceneEating::hideHand() { hand->setVisible(false); }

}  // namespace game
