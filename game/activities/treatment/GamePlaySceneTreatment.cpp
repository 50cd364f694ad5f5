/*
 * Sets the treatment scene up and carries it to the first offered house piece. init builds the
 * frame, closes the gates and loads the tree, then fills the node pointers, homes and timelines
 * that the rest of the scene works on. Entering the scene starts the frame once, and the end of
 * the transition starts the looping poses and the wait for piece 0. From then on the chains of
 * timed steps drive the scene and call back into the shared steps at the end: jingle, cheer and
 * burst.
 */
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

namespace game {

using namespace engine;

namespace {

// Seconds from the end of the entry transition to the offer of piece 0.
constexpr double kFirstPiece = 3.0;

// Members count from 0 and so do their node names: numbered("nail", 2) gives "nail2".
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
    l.controlOrder = {FrameControl::Home, FrameControl::Forward, FrameControl::MoreApps};
    l.controlsEndTouch = false;  // the touch goes on to the things of the scene
    l.emitters = {{"particles/DressUpEnd.plist", {480.f, 320.f}, 5}, {"particles/dressExp.plist", {510.f, 50.f}, 6}};
    l.trailZ = 6;
    l.trailAfterControls = true;
    return l;
}

GamePlaySceneTreatment::GamePlaySceneTreatment()
    : ActivityScene(frameLayout(), "treatment", Leave{true, true}) {
    setName("GamePlaySceneTreatment");
}

GamePlaySceneTreatment::~GamePlaySceneTreatment() = default;

std::unique_ptr<GamePlaySceneTreatment> GamePlaySceneTreatment::create() {
    return createLayer<GamePlaySceneTreatment>();
}

std::unique_ptr<Scene> GamePlaySceneTreatment::createScene() { return createSceneWith<GamePlaySceneTreatment>(); }

// The order matters: the lookups need root, and startCharacters reads the ch pointers that
// findNodes fills.
bool GamePlaySceneTreatment::init() {
    buildFrame();
    clearState();

    auto tree = SceneReader::load(kFile);
    tree->setAnchorPoint({0.5f, 0.5f});
    tree->setPosition(480.f, 320.f);
    // The layer takes the tree over here; root is only a plain pointer to it and must not be
    // deleted.
    root = addChild(std::move(tree), 0);
    mainTimeline = SceneReader::runTimeline(root, kFile);
    hold(mainTimeline, 0);

    findNodes();
    readHomes();
    startCharacters();
    LoadButton();
    addThings();
    return true;
}

void GamePlaySceneTreatment::LoadButton() { createFrameControls(root); }

// With all gates closed nothing can be picked up until the first offer. currentTool must stay a
// valid index, because the blood-pressure chain uses it to look up a button.
void GamePlaySceneTreatment::clearState() {
    sceneBusy = false;
    rubbingSound = false;
    brushOpen = false;
    itemOpen.fill(false);
    nailOpen.fill(false);
    toolOpen.fill(false);
    boneOpen.fill(false);
    currentTool = 0;
}

// Only nails, bones and the brush have markers, and a marker that is not found gives (0, 0). Piece
// homes are recorded in findNodes, tool homes at the end of the last nail's chain.
void GamePlaySceneTreatment::readHomes() {
    Node* homes = nodes.need(root, "homes");
    auto at = [&](const std::string& name) {
        const Node* marker = nodes.need(homes, name);
        return marker ? marker->getPosition() : Vec2{};
    };
    for (int j = 0; j < kNails; ++j) nailHome[j] = at(numbered("nail", j));
    for (int j = 0; j < kBones; ++j) boneHome[j] = at(numbered("bone", j));
    brushRest = at("brush");
}

void GamePlaySceneTreatment::findNodes() {
    backBg = nodes.need(root, "BackBg");
    backTimeline = SceneReader::runTimeline(backBg, "TreatmentBack.csb");
    hold(backTimeline, 0);
    play(backTimeline, "BirdAni", true);

    colourgrid = nodes.need(root, "colourgrid");
    // The cast gives nullptr both for a missing node and for one that is not a Sprite, so users of
    // brush and colourHouse share one null case.
    brush = dynamic_cast<Sprite*>(nodes.need(root, "Brush"));
    colourHouse = dynamic_cast<Sprite*>(nodes.need(root, "ColourHouse"));

    for (int i = 0; i < 2; ++i) {
        butterfly[i] = nodes.need(backBg, numbered("Butterfly", i));
        music.playAnimation(butterfly[i], 100, "butterfly/", 0.1f, static_cast<unsigned>(-1), false);
    }
    for (int i = 0; i < 3; ++i) ch[i] = nodes.need(root, numbered("Ch", i));

    houseBg = nodes.need(root, "HouseBg");
    houseTimeline = SceneReader::runTimeline(houseBg, "TreatmentHouseMaking.csb");
    hold(houseTimeline, 0);
    for (int j = 0; j < kPieces; ++j) {
        item[j] = nodes.need(houseBg, numbered("item", j));
        applyitem[j] = nodes.need(houseBg, numbered("Applyitem", j));
        dummy[j] = nodes.need(houseBg, numbered("dummy", j));
        // Read while houseTimeline is held at frame 0, before any drop animation has run, so this
        // is the piece's resting place.
        if (item[j]) itemHome[j] = item[j]->getPosition();
    }
    for (int j = 0; j < kNails; ++j) {
        nail[j] = nodes.need(root, numbered("Nail", j));
        nailDummy[j] = nodes.need(root, numbered("NailDummy", j));
    }
    for (int j = 0; j < kColours; ++j) inner[j] = nodes.need(colourgrid, numbered("inner", j));

    treatBg = nodes.need(root, "TreatBg");
    boneBg = nodes.need(root, "BoneBg");
    toolTimeline = SceneReader::runTimeline(treatBg, "TreatmentWorking.csb");
    hold(toolTimeline, 0);
    boneTimeline = SceneReader::runTimeline(boneBg, "TreatmentBonejoining.csb");
    hold(boneTimeline, 0);
    for (int k = 0; k < kTools; ++k) {
        toolDummy[k] = nodes.need(root, numbered("Dummy", k));
        btn[k] = nodes.need(treatBg, numbered("btn", k));
    }
    for (int k = 0; k < kBones; ++k) {
        crackbone[k] = nodes.need(boneBg, numbered("crackbone", k));
        dummybone[k] = nodes.need(boneBg, numbered("dummybone", k));
    }
}

// Each character gets two timelines from the same file, so that a pose can be started on one
// without replacing the breathing loop on the other.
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
    // onEnter can run more than once for the same layer; the base call is repeated each time, the
    // frame's entry is not.
    if (entered_) return;
    entered_ = true;
    enterFrame(nullptr);
}

void GamePlaySceneTreatment::onEnterTransitionDidFinish() {
    SceneFrame::onEnterTransitionDidFinish();
    music.playEffect("sounds/Treatmentstart.mp3");
    play(pose[0], "MainAni", true);
    play(pose[1], "MainAni", true);
    // Only the girl and the bird loop their pose from here; the fawn's pose[2] waits for the tool
    // chains. Busy::Keep is enough because clearState left sceneBusy false.
    steps.run({{kFirstPiece, [this] { offer(TreatmentFamily::Pieces, 0, Busy::Keep); }}});
}

// ---- shared steps -------------------------------------------------------------------------

void GamePlaySceneTreatment::completionJingle() {
    // The stop has to come first; after the play it would cut the jingle itself.
    music.stopAllEffect();
    music.playEffect("sounds/completion-sound-1.mp3");
}

// Chains list this right after completionJingle at the same time, such as 1.3 and 1.3. The other
// way round, the jingle's stop would silence the voice started here.
void GamePlaySceneTreatment::cheer() {
    sceneBusy = false;
    burst();
    playExpressionSound();
}

void GamePlaySceneTreatment::playExpressionSound() { music.playRandomEffect("sounds/TreatmentExp/", kCheers); }

void GamePlaySceneTreatment::burst() {
    if (ParticleSystem* b = successBurst()) b->resetSystem();
}

void GamePlaySceneTreatment::stop(Timeline* timeline) {
    // Timeline handles are empty where their node is missing, so null is accepted and ignored.
    if (timeline) timeline->pause();
}

}  // namespace game
