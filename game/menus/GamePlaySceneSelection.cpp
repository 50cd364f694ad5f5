/*
 * Runs the menu where a tap on a house starts its activity. init loads the scene and finds the
 * houses, onEnter adds the frame's controls and banner, and after the transition a short delay
 * leads to openHouses, which starts the animations and lets the houses react. houses, houseOpen
 * and missingReported_ share one index: element i belongs to house i + 1. A touch goes to the
 * frame first and then to the houses, and enterHouse changes the scene.
 */
#include "game/menus/GamePlaySceneSelection.h"

#include "game/toolkit/ActivityOrder.h"
#include "game/frame/NodeLookup.h"

#include "game/frame/LayerFactory.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "game/reward/SceneTargets.h"

namespace game {

using namespace engine;

namespace {
// The two timelines are found again by tag rather than held: nothing then dangles if the
// root's actions are ever stopped.
constexpr int kButtonTimelineTag = 0x5e11;
constexpr int kBirdTimelineTag = 0x5e12;
constexpr double kOpeningDelay = 0.5;  // after the fade-in, before the houses listen

// Each call loads its own timeline from the same file, so the buttons and the birds can play
// different animations at once. It rests on frame 0 until openHouses plays it. The root owns the
// running action; the pointer returned is only borrowed.
Timeline* startTimeline(Node* root, int tag) {
    auto timeline = SceneReader::loadTimeline(GamePlaySceneSelection::kFile);
    timeline->setTag(tag);
    auto* running = static_cast<Timeline*>(root->runAction(std::move(timeline)));
    running->gotoFrameAndPause(0);
    return running;
}

// Gives null without a root, or when the tagged action has been stopped or is no Timeline, so
// callers must test the result.
Timeline* timelineOf(Node* root, int tag) {
    return root ? dynamic_cast<Timeline*>(root->getActionByTag(tag)) : nullptr;
}
}  // namespace

// Its result is passed to the SceneFrame constructor, before this object's own members exist, so
// it must not read any of them.
FrameLayout GamePlaySceneSelection::frameLayout() {
    FrameLayout l;
    l.homePosition = {530.f, 45.f};
    l.homeZ = 1;
    l.homeTarget = SceneTargets::toMainMenu();
    l.soundPosition = {600.f, 45.f};
    l.moreAppsNode = "apppromotionbtn";
    l.controlOrder = {FrameControl::MoreApps, FrameControl::Home};  // then the houses
    l.trailZ = 6;
    return l;
}

GamePlaySceneSelection::GamePlaySceneSelection() : SceneFrame(frameLayout()) { setName("GamePlaySceneSelection"); }

std::unique_ptr<GamePlaySceneSelection> GamePlaySceneSelection::create() { return createLayer<GamePlaySceneSelection>(); }

std::unique_ptr<Scene> GamePlaySceneSelection::createScene() { return createSceneWith<GamePlaySceneSelection>(); }

bool GamePlaySceneSelection::init() {
    buildFrame();

    auto root = SceneReader::load(kFile);
    root->setPosition(0.f, 0.f);
    sceneRoot = addChild(std::move(root), 0);
    startTimeline(sceneRoot, kButtonTimelineTag);
    startTimeline(sceneRoot, kBirdTimelineTag);

    const int count = static_cast<int>(ActivityOrder::instance().entries().size());
    houses.assign(count, nullptr);
    houseOpen.assign(count, false);
    missingReported_.assign(count, false);
    // Node names count from 1 and the vectors from 0: with three entries, "house1" to "house3"
    // fill indexes 0 to 2. A name the scene file lacks leaves a null entry.
    for (int i = 0; i < count; ++i) houses[i] = sceneRoot->getChildByName("house" + std::to_string(i + 1));
    butterflies[0] = sceneRoot->getChildByName("Butterfly0");
    butterflies[1] = sceneRoot->getChildByName("Butterfly1");
    for (Node* butterfly : butterflies)
        music.playAnimation(butterfly, 100, "butterfly/", 0.1f, static_cast<unsigned>(-1), false);
    houseOpen.assign(houses.size(), false);
    return true;
}

void GamePlaySceneSelection::onEnter() {
    SceneFrame::onEnter();
    // The base class hears of every entry, but the menu, banner and controls are added on the
    // first one only, or they would be doubled.
    if (entered_) return;
    entered_ = true;
    addExitMenu();
    // The frame creates home, the sound button and the trail together; nothing between here
    // and the trail depends on them, so they come in at the trail's turn.
    music.loadInterAd(this, nullptr);
    addBigBanner();
    loadBigBanner();
    createFrameControls(sceneRoot);
    music.showSoundBtn();
}

void GamePlaySceneSelection::onEnterTransitionDidFinish() {
    SceneFrame::onEnterTransitionDidFinish();
    music.stopAllEffect();
    // The houses stay closed through the transition and half a second more, so an early tap can't
    // start an activity.
    runAction(Sequence::create(DelayTime::create(kOpeningDelay), CallFunc::create([this] { openHouses(); })));
}

void GamePlaySceneSelection::openHouses() {
    music.playEffect("sounds/game-mode-choose.mp3");
    if (Timeline* t = buttonTimeline()) t->play("ButtonAni", true);
    if (Timeline* t = birdTimeline()) t->play("BirdAni", true);
    houseOpen.assign(houses.size(), true);
}

Timeline* GamePlaySceneSelection::buttonTimeline() const { return timelineOf(sceneRoot, kButtonTimelineTag); }
Timeline* GamePlaySceneSelection::birdTimeline() const { return timelineOf(sceneRoot, kBirdTimelineTag); }

bool GamePlaySceneSelection::onTouchBegan(Touch& touch) {
    Vec2 point;
    if (frameTouchBegan(touch, point) != Routing::Continue) return false;
    // The root sits unscaled at the origin, so the layer's point is the houses' parent space.
    for (int i = 0; i < houseCount(); ++i) {
        // The first open house under the point decides, so where two boxes overlap the lower
        // number wins.
        const Node* house = houses[i];
        if (!houseOpen[i] || !hits(house, point)) continue;
        // A house still without its activity keeps the touch, so the trail follows.
        return !enterHouse(i + 1);
    }
    return true;
}

// Follows the same houseOpen flags as touches do, so nothing is offered before openHouses has run.
Offers GamePlaySceneSelection::sceneOffers() const {
    Offers out;
    for (int i = 0; i < houseCount(); ++i)
        if (houseOpen[i] && touchable(houses[i])) out.push_back(tapOffer(houses[i]));
    return out;
}

// n counts from 1 and must not exceed the number of houses: n - 1 is used as an index without a
// check.
bool GamePlaySceneSelection::enterHouse(int n) {
    SceneTargets::Factory activity = SceneTargets::instance().activity(n);
    if (!activity) {
        // Logged once per house, however often it is tapped.
        if (!missingReported_[n - 1]) {
            missingReported_[n - 1] = true;
            log("house %d: its activity is not here yet", n);
        }
        return false;
    }
    // The scene is marked busy and its listeners are removed before the next scene is made, so no
    // further touch can start a second change.
    sceneBusy = true;
    houseOpen[n - 1] = false;
    Engine::get().events().removeAllEventListeners();
    // Stops this layer's own actions, such as a waiting opening delay; the timelines run on
    // sceneRoot.
    stopAllActions();
    music.stopAllEffect();
    // Played after stopAllEffect, which would otherwise cut the sound off.
    music.playEffect("sounds/selection.mp3");
    // The next scene is built only here, by calling the factory, once this one has been quietened.
    music.runScene(activity());
    return true;
}

}  // namespace game
