/*
 * Runs what the scenes share: the touch listener, the frame controls, the hint hand, the finger
 * trail, the overlays and the way home. buildFrame, createFrameControls and enterFrame set a scene
 * up from the FrameLayout given at construction. A touch goes from the listener to
 * frameTouchBegan, which checks the gate and sceneBusy, tries the controls in the layout's order
 * and reports whether the touch is still free. The banner and more-apps polls hold sceneBusy true
 * until their setting turns true. Nodes added here belong to the node tree; the members keep plain
 * pointers to them.
 */
#include "game/frame/SceneFrame.h"
#include "game/frame/NodeLookup.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "engine/storage/SettingsStore.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/frame/Snapshot.h"
#include "game/promotion/BigBannerPromotion.h"
#include "game/promotion/GamePlay.h"
#include "game/promotion/OverlaySupport.h"
#include "game/promotion/exitMenu.h"
#include "game/reward/LevelUp.h"

namespace game {

using namespace engine;

namespace {
constexpr double kPollSeconds = 2.0;
constexpr const char* kSuccessBurst = "particles/DressUpEnd.plist";
constexpr double kOverlayPoll = 0.5;  // a level-up waits for the more-apps overlay to close
// Fractions of the picture, used as the hand's anchor: setPosition then places the fingertip
// itself, and a rotation turns the hand about that point.
const Vec2 kFingertip{0.4375f, 0.0645f};  // in "hand-XS.png", which points down
SettingsStore& settings() { return Engine::get().service<SettingsStore>(); }
}  // namespace

SceneFrame::SceneFrame(FrameLayout layout) : layout_(std::move(layout)) {}

SceneFrame::~SceneFrame() = default;

void SceneFrame::buildFrame() {
    Engine& engine = Engine::get();
    // The cache is emptied before this frame loads its own pictures, the first being black.png
    // below.
    engine.textures().removeAllTextures();
    if (layout_.physics) {
        // The physics scenes carry an edge box the size of the screen whose contacts are all
        // rejected; with no other body nothing ever collides, so it is a marker only.
        auto edge = Node::create();
        edge->setName("physicsEdgeBox");
        edge->setContentSize(Director::kDesignSize);
        edge->setAnchorPoint({0.5f, 0.5f});
        edge->setPosition(Director::kDesignSize.width / 2, Director::kDesignSize.height / 2);
        addChild(std::move(edge));
    }
    engine.events().setAccelerometerEnabled(true);
    auto accel = std::make_unique<EventListenerAcceleration>();
    accel->onAcceleration = [](const Acceleration&) {};
    engine.events().addEventListenerWithSceneGraphPriority(std::move(accel), this);

    auto touch = std::make_unique<EventListenerTouchOneByOne>();
    touch->swallowTouches = true;
    touch->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
    touch->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
    touch->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
    // A cancelled touch takes the same path as a lifted one, so there is one ending to handle.
    touch->onTouchCancelled = [this](Touch& t) { onTouchEnded(t); };
    engine.events().addEventListenerWithSceneGraphPriority(std::move(touch), this);

    sceneBusy = false;

    // Anchored by its top left corner at (0, 640), the picture hangs from the top left of the
    // screen. At z 20 it lies over the hint hand and the level-up (5) and under the exit dialog
    // (30) and the banner (31).
    auto shade = Sprite::create("black.png");
    shade->setAnchorPoint({0.f, 1.f});
    shade->setPosition(0.f, 640.f);
    addChild(std::move(shade), 20);
}

void SceneFrame::createFrameControls(Node* sceneTree) {
    auto home = Sprite::create("home.png");
    home->setPosition(layout_.homePosition);
    home_ = addChild(std::move(home), layout_.homeZ);
    if (layout_.forwardPosition) {
        auto forward = Sprite::create("next.png");
        forward->setPosition(*layout_.forwardPosition);
        forward->setScale(layout_.forwardScale);
        forward_ = addChild(std::move(forward), layout_.forwardZ);
    }
    music.addSoundButton(layout_.soundPosition, this);
    if (sceneTree && !layout_.moreAppsNode.empty()) moreApps_ = sceneTree->getChildByName(layout_.moreAppsNode);
    // With the promotion off there is nothing to show: the button is not there either.
    if (moreApps_ && !promotionOn()) moreApps_->setVisible(false);

    // Each emitter is named after its file, which is how successBurst finds its own, and is
    // stopped at once so that it waits for a later restart.
    for (const FrameEmitter& e : layout_.emitters) {
        auto emitter = ParticleSystem::create(e.file);
        emitter->setName(e.file);
        emitter->setPosition(e.position);
        emitter->stopSystem();
        emitters_.push_back(addChild(std::move(emitter), e.z));
    }
    auto trail = ParticleSystem::create(layout_.trailFile);
    trail->setPosition(layout_.trailPosition);
    trail->stopSystem();
    trail_ = addChild(std::move(trail), layout_.trailZ);
}

ParticleSystem* SceneFrame::successBurst() const {
    for (ParticleSystem* e : emitters_)
        if (e->getName() == kSuccessBurst) return e;
    return nullptr;
}

void SceneFrame::createSnapshot(const SnapshotLayout& layout) { snapshot_ = std::make_unique<Snapshot>(*this, layout); }

// The hand starts hidden and parked at y 830, above the 640 high screen; pointHintHand moves it
// and shows it.
Sprite* SceneFrame::addHintHand() {
    auto sprite = Sprite::create("hand-XS.png");
    sprite->setAnchorPoint(kFingertip);
    sprite->setPosition(45.f, 830.f);
    Sprite* hand = addChild(std::move(sprite), 5);
    music.shakeNode(hand, 1.f, -10.f, 0.4f);
    hand->setVisible(false);
    return hand;
}

void SceneFrame::pointHintHand(Sprite* hand, HintPoint hint) {
    if (!hand) return;
    // The picture points down; the rotation is clockwise.
    float degrees = 0.f;
    // The side named is where the hand stands, so the finger points the other way. For Left, -90
    // turns a finger pointing down counter-clockwise until it points right, at a thing on the
    // hand's right.
    switch (hint.from) {
        case HintFrom::Above: degrees = 0.f; break;
        case HintFrom::Below: degrees = 180.f; break;
        case HintFrom::Left: degrees = -90.f; break;
        case HintFrom::Right: degrees = 90.f; break;
    }
    hand->setRotation(degrees);
    hand->setPosition(hint.at);
    hand->setVisible(true);
}

void SceneFrame::addBigBanner() { addChild(BigBannerPromotion::scene(1, 2), 31); }

void SceneFrame::addExitMenu() {
    auto dialog = exitMenu::createExitMenu(nullptr, this);
    dialog->setGlobalZOrder(10);
    dialog->onShown = [this] { onCovered(); };
    exitDialog_ = addChild(std::move(dialog), 30);
}

bool SceneFrame::exitDialogShown() const { return exitDialog_ && exitDialog_->isDialogShown(); }
bool SceneFrame::moreAppsOpen() const { return moreAppsOverlay_ && moreAppsOverlay_->open; }
bool SceneFrame::photoShown() const { return snapshot_ && snapshot_->photoShown(); }

// Follows the checks of frameTouchBegan, so that what is offered is what a touch would answer:
// nothing while gated or busy, the photo's two buttons alone while it is shown, otherwise the
// scene's offers followed by the frame buttons that are touchable.
Offers SceneFrame::offers() const {
    Offers out;
    // While the gate is closed or the scene is busy no touch is answered: nothing is offered.
    if (!music.isSceneTouchEnable() || sceneBusy) return out;
    if (photoShown()) {
        Node* frame = snapshot_->overlay() ? snapshot_->overlay()->getChildByName("frame") : nullptr;
        if (Node* save = childOf(frame, "save"); touchable(save)) out.push_back(tapOffer(save));
        if (Node* cross = childOf(frame, "cross"); touchable(cross)) out.push_back(tapOffer(cross, false, true));
        return out;
    }
    out = sceneOffers();
    auto button = [&](Node* node, bool leadsOut) {
        if (!touchable(node)) return;
        Offer o = tapOffer(node, leadsOut);
        o.frame = true;
        out.push_back(o);
    };
    button(home_, true);
    button(music.soundButton, false);
    button(forward_, true);
    button(snapshot_ ? snapshot_->camera() : nullptr, false);
    button(moreApps_, true);
    return out;
}

// While the exit dialog is shown the gate stays as it is, so a scene step ending behind the dialog
// cannot open it.
void SceneFrame::reopenSceneTouch() {
    if (!exitDialogShown()) music.enableSceneTouch();
}

// Tries again every 0.5 s while the more-apps overlay is open. The buttons are then scaled to 0,
// which leaves their boxes without an area, so hits and touchable both refuse them.
void SceneFrame::showLevelUp(int activityNumber) {
    if (moreAppsOpen()) {
        runAction(Sequence::create(DelayTime::create(kOverlayPoll),
                                   CallFunc::create([this, activityNumber] { showLevelUp(activityNumber); })));
        return;
    }
    if (home_) home_->setScale(0.f);
    if (forward_) forward_->setScale(0.f);
    music.hideSoundBtn();
    LevelUp* menu = addChild(LevelUp::createLevelUp(nullptr, this, activityNumber), 5);
    menu->showLevel();
}

void SceneFrame::enterFrame(std::unique_ptr<Node> sceneTreeToAdd) {
    if (sceneTreeToAdd) addChild(std::move(sceneTreeToAdd), 0);
    music.loadInterAd(this, nullptr);
    addBigBanner();
    loadBigBanner();
    addExitMenu();
}

// Keeps the scene busy and looks at the setting every 2 s, so a banner closed just after a look is
// noticed up to 2 s later. If the setting is already true on the first call, onBannerClosed runs
// within enterFrame, before the exit dialog has been added.
void SceneFrame::loadBigBanner() {
    sceneBusy = true;
    if (settings().getBool("BigBannerCross", false)) {
        sceneBusy = false;
        onBannerClosed();
        return;
    }
    runAction(Sequence::create(DelayTime::create(kPollSeconds), CallFunc::create([this] { loadBigBanner(); })));
}

void SceneFrame::moreappCheck() {
    if (settings().getBool("MoreAppClick", false)) {
        sceneBusy = false;
        return;
    }
    runAction(Sequence::create(DelayTime::create(kPollSeconds), CallFunc::create([this] { moreappCheck(); })));
}

// The order matters: stopping the actions also ends the waiting polls, which run as actions of
// this node, and the effects are stopped before the selection sound, which would otherwise be cut
// off. With the listeners removed, no further touch reaches the scene during the fade.
void SceneFrame::goHome() {
    if (layout_.homeClosesGate) music.disableSceneTouch();
    stopAllActions();
    music.stopAllEffect();
    music.playEffect("sounds/selection.mp3");
    Engine::get().events().removeAllEventListeners();
    if (layout_.homeTarget) {
        music.runScene(layout_.homeTarget());
    } else {
        log("frame: %s has no home target", getName().c_str());
    }
}

void SceneFrame::goForward() { log("frame: %s has no next activity yet", getName().c_str()); }

// The setting is cleared before the first moreappCheck; a true left from an earlier visit would
// end the busy state at once.
void SceneFrame::openMoreApps() {
    sceneBusy = true;
    music.stopAllEffect();
    music.playEffect("sounds/selection.mp3");
    settings().setBool("MoreAppClick", false);
    moreappCheck();
    moreAppsOverlay_ = addChild(GamePlay::scene(1, 2), 31);
}

// Ignore means the gate is closed or the scene is busy, and point is then left unset; NotHandled
// means the touch has been used up; Continue leaves it to the scene. The photo's buttons are
// tested with the raw touch location, while the camera, home, forward and more-apps use point, in
// this layer's space.
SceneFrame::Routing SceneFrame::frameTouchBegan(const Touch& touch, Vec2& point) {
    if (!music.isSceneTouchEnable() || sceneBusy) return Routing::Ignore;
    point = convertToNodeSpace(touch.getLocation());
    if (photoShown()) {
        // The photo covers the scene: only its own two buttons answer.
        if (snapshot_->hitsSave(touch.getLocation())) snapshot_->pressSave();
        else if (snapshot_->hitsCross(touch.getLocation())) snapshot_->pressCross();
        return Routing::NotHandled;
    }
    auto restartTrail = [&] {
        if (!trail_) return;
        trail_->setPosition(point);
        trail_->resetSystem();
    };
    if (!layout_.trailAfterControls) restartTrail();

    Routing result = Routing::Continue;
    for (FrameControl control : layout_.controlOrder) {
        switch (control) {
            case FrameControl::Camera:
                if (snapshot_ && snapshot_->hitsCamera(point)) {
                    snapshot_->pressCamera();
                    if (snapshot_->cameraEndsRouting()) result = Routing::NotHandled;
                }
                break;
            case FrameControl::SnapshotControls:
                if (snapshot_ && snapshot_->hitsSave(touch.getLocation())) {
                    snapshot_->pressSave();
                    result = Routing::NotHandled;
                } else if (snapshot_ && snapshot_->hitsCross(touch.getLocation())) {
                    snapshot_->pressCross();
                    result = Routing::NotHandled;
                }
                break;
            case FrameControl::MoreApps:
                if (hits(moreApps_, point)) openMoreApps();  // routing goes on
                break;
            case FrameControl::Home:
                if (hits(home_, point)) {
                    goHome();
                    if (layout_.controlsEndTouch) result = Routing::NotHandled;
                }
                break;
            case FrameControl::Forward:
                if (hits(forward_, point)) {
                    goForward();
                    if (layout_.controlsEndTouch) result = Routing::NotHandled;
                }
                break;
        }
        // The breaks above leave just the switch; this one ends the loop, so the first control to
        // use up the touch hides those later in the order.
        if (result != Routing::Continue) break;
    }
    if (layout_.trailAfterControls) restartTrail();
    return result;
}

void SceneFrame::frameTouchMoved(const Touch& touch) {
    if (trail_) trail_->setPosition(convertToNodeSpace(touch.getLocation()));
}

void SceneFrame::frameTouchEnded(const Touch&) {
    if (trail_) trail_->stopSystem();
}

// The touch is claimed only if no control or gate has stopped the routing.
bool SceneFrame::onTouchBegan(Touch& touch) {
    Vec2 point;
    return frameTouchBegan(touch, point) == Routing::Continue;
}

void SceneFrame::onScreenShot(bool succeeded, const std::string&) {
    if (snapshot_) snapshot_->onCaptured(succeeded);
}

// A missing timeline is passed over here and in hold, so a scene lacking one plays on.
void SceneFrame::play(Timeline* timeline, const std::string& name, bool loop) {
    if (timeline) timeline->play(name, loop);
}

void SceneFrame::hold(Timeline* timeline, int frame) {
    if (timeline) timeline->gotoFrameAndPause(frame);
}

}  // namespace game
