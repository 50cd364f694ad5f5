/*
 * Builds the title screen and decides, from one busy flag and a set of per-button flags, what a
 * tap may do. init() loads the scene file, panels and timelines; onEnter() adds music, emitters
 * and the exit dialog; onEnterTransitionDidFinish() plays the timed intro. From then on
 * onTouchBegan() tests a touch against the buttons and runs the matching branch, while offers()
 * reports from the same flags what can be tapped. Opening the privacy panel or the more-apps
 * overlay closes several flags and then polls a settings key until it turns true. Most delayed
 * steps go through later(), as actions of this layer.
 */
#include "game/menus/MainMenu.h"

#include "game/frame/NodeLookup.h"

#include "game/frame/LayerFactory.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/AppConfig.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/storage/SettingsStore.h"
#include "engine/textures/TextureCache.h"
#include "game/grownups/GateKeeper.h"
#include "game/grownups/GrownUpsCorner.h"
#include "game/grownups/LinkOut.h"
#include "game/menus/pelnorPolicy.h"
#include "game/promotion/GamePlay.h"
#include "game/promotion/OverlaySupport.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/Root.h"
#include "game/promotion/exitMenu.h"
#include "game/reward/SceneTargets.h"

namespace game {

using namespace engine;

namespace {
constexpr const char* kSceneFile = "mainMenu.csb";
constexpr const char* kRateUsFile = "rateusland.csb";
constexpr const char* kCharacterFiles[MainMenu::kCharacters] = {"MainCh0.csb", "MainCh1.csb"};
// Ch0 holds frame 0 and Ch1 frame 1 until their animations start.
constexpr int kCharacterHoldFrame[MainMenu::kCharacters] = {0, 1};
constexpr const char* kButterflies[] = {"Butterfly0", "Butterfly1"};
constexpr int kBannerAd = 1;
constexpr int kPanelZ = 2;
// Also the z of the privacy panel, which therefore lies over the cookie notice's background and
// the rate-us panel at kPanelZ.
constexpr int kCookieOkZ = 3;
constexpr int kEmitterZ = 6;
constexpr int kShadeZ = 20;
constexpr int kExitZ = 30;
constexpr float kExitGlobalZ = 10.f;
// The middle of a 960 by 640 layout: 960 / 2 = 480 and 640 / 2 = 320.
constexpr Vec2 kCentre{480.f, 320.f};
constexpr Vec2 kSoundButton{480.f, 50.f};
// The intro, from the end of the entering transition.
constexpr double kWelcomeAt = 0.5;
constexpr double kComingInAt = 0.9;
constexpr double kLoopingAt = 2.9;
constexpr double kTitleRearm = 2.0;
constexpr double kRatePanelTime = 0.5;  // the rate-us panel's show and hide
constexpr int kMoreAppsZ = 31;
constexpr int kGrownUpsButtonZ = 7;
constexpr int kGrownUpsCornerZ = 40;
constexpr const char* kClickSound = "sounds/selection.mp3";

SettingsStore& settings() { return Engine::get().service<SettingsStore>(); }


// Skips a null timeline, so a part that failed to load costs its own animation and the other steps
// of the same callback still run.
void animate(Timeline* timeline, const char* animation, bool loop) {
    if (timeline) timeline->play(animation, loop);
}

// Accepts a null parent, so lookups can be nested: if "play" is missing under playBtn, the search
// for "playexp" in it also ends in nullptr, with one log line for each name.
Node* child(Node* parent, const char* name) {
    Node* found = parent ? parent->getChildByName(name) : nullptr;
    if (!found) log("MainMenu : no node %s", name);
    return found;
}

// Stopped straight away so that it shows no particles until someone calls resetSystem(), as
// onTouchBegan() does for the trail.
std::unique_ptr<ParticleSystem> stoppedEmitter(const char* file) {
    auto emitter = ParticleSystem::create(file);
    emitter->setPosition(kCentre);
    emitter->stopSystem();
    return emitter;
}
}  // namespace

MainMenu::MainMenu() { setName("MainMenu"); }

MainMenu::~MainMenu() = default;

std::unique_ptr<MainMenu> MainMenu::create() { return createLayer<MainMenu>(); }

std::unique_ptr<Scene> MainMenu::createScene() { return createSceneWith<MainMenu>(); }

bool MainMenu::init() {
    // Comes before any sprite of this screen is created, so the textures loaded below are not
    // thrown out again by this call.
    Engine::get().textures().removeAllTextures();
    // "dDone" is cleared at every launch: the first menu of a run asks for the feed again.
    if (!settings().getBool("dDone", false)) {
        // Set before asking, so a menu built later in the same run finds the key true and does not
        // ask again.
        settings().setBool("dDone", true);
        Promotion::instance().callforMoreApps();
    }
    Root::getInstance().showAds(kBannerAd);
    registerListeners();

    auto shade = Sprite::create("black.png");
    // With the anchor at the top left corner, placing the sprite at (0, 640) makes it hang down
    // and to the right from the top of the 640-high layout.
    shade->setAnchorPoint({0.f, 1.f});
    shade->setPosition(0.f, 640.f);
    addChild(std::move(shade), kShadeZ);

    menuBusy = false;
    titleTapOpen = false;
    cookieNoticeUp = false;
    cookieTapOpen = false;
    privacyOpen = false;
    moreFunOpen = false;
    playOpen = true;
    rateYesOpen = false;
    rateNoOpen = false;
    // "cookiesShow" true means the notice was already answered. Until then privacy and more games
    // stay closed, while playOpen is true on both paths, so play reacts to a touch even with the
    // notice up.
    if (!settings().getBool("cookiesShow", false)) {
        showCookieNotice();
    } else {
        privacyOpen = true;
        moreFunOpen = true;
        playOpen = true;
    }

    createEmitters();
    loadScene();
    createRateUsPanel();

    auto grownUps = Sprite::create("grownups/cornerButton.png");
    grownUps->setPosition(kGrownUpsButton);
    grownUpsBtn = addChild(std::move(grownUps), kGrownUpsButtonZ, "grownupsbtn");
    // Has to follow loadScene(), which finds the moreFun node; before that the pointer is null and
    // the button would keep the visibility given by the scene file.
    showPromotionButtons();
    return true;
}

// With promotion off there is no more-games overlay to open: its button is not shown.
void MainMenu::showPromotionButtons() {
    // Hiding is only the visible half: offers() and onTouchBegan() ask promotionOn() themselves,
    // so moreFunOpen may stay true while promotion is off.
    if (moreFun) moreFun->setVisible(promotionOn());
}

void MainMenu::registerListeners() {
    EventDispatcher& events = Engine::get().events();
    events.setAccelerometerEnabled(true);
    auto accel = std::make_unique<EventListenerAcceleration>();
    accel->onAcceleration = [](const Acceleration&) {};
    events.addEventListenerWithSceneGraphPriority(std::move(accel), this);

    auto touch = std::make_unique<EventListenerTouchOneByOne>();
    touch->swallowTouches = true;
    touch->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
    touch->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
    touch->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
    // A cancelled touch is handled like a lifted finger; otherwise the trail would go on emitting
    // after the system took the touch away.
    touch->onTouchCancelled = [this](Touch& t) { onTouchEnded(t); };
    events.addEventListenerWithSceneGraphPriority(std::move(touch), this);
}

void MainMenu::showCookieNotice() {
    auto bg = Sprite::create("privecypolicy/cookiesBg.png");
    bg->setPosition(480.f, 41.45f);
    cookieBg = addChild(std::move(bg), kPanelZ);
    auto ok = Sprite::create("privecypolicy/okbtn.png");
    ok->setPosition(891.96f, 74.31f);
    cookieOk = addChild(std::move(ok), kCookieOkZ);
    cookieNoticeUp = true;
    cookieTapOpen = true;
}

// The emitters are built here but join the tree in onEnter(). Until then the pending pointers own
// them, and playHeart and touchTrail merely observe; the observers stay valid after the move
// because the objects themselves do not change place.
void MainMenu::createEmitters() {
    pendingHeart_ = stoppedEmitter("particles/playHeart.plist");
    playHeart = pendingHeart_.get();
    pendingTrail_ = stoppedEmitter("particles/moveParticle.plist");
    touchTrail = pendingTrail_.get();
}

void MainMenu::loadScene() {
    auto root = SceneReader::load(kSceneFile);
    sceneRoot = addChild(std::move(root), 0);
    sceneTimeline = SceneReader::runTimeline(sceneRoot, kSceneFile);
    if (sceneTimeline) sceneTimeline->gotoFrameAndPause(0);

    playBtn = child(sceneRoot, "playBtn");
    // Play, more games and the title each get a timeline from their own file, apart from
    // sceneTimeline, so one of them can change animation (play's "outGoing", say) while the rest
    // carry on.
    playTimeline = SceneReader::runTimeline(playBtn, "MainplayBtn.csb");
    playexp = dynamic_cast<ParticleSystem*>(child(child(playBtn, "play"), "playexp"));
    if (playexp) playexp->stopSystem();

    moreFun = child(sceneRoot, "moreFun");
    moreFunTimeline = SceneReader::runTimeline(moreFun, "MainmoreFun.csb");

    title = child(sceneRoot, "title");
    if (title) title->setScale(0.7f);
    titleTimeline = SceneReader::runTimeline(title, "Maintitle.csb");

    for (int i = 0; i < kCharacters; ++i) {
        characters[i] = child(sceneRoot, i == 0 ? "Ch0" : "Ch1");
        // Two timelines of the same file run on one character, so breathing and the main animation
        // can play side by side. Both are first set to the hold frame; breathing then starts at
        // once, while the pose timeline waits for onEnterTransitionDidFinish().
        breathingTimelines[i] = SceneReader::runTimeline(characters[i], kCharacterFiles[i]);
        poseTimelines[i] = SceneReader::runTimeline(characters[i], kCharacterFiles[i]);
        for (Timeline* t : {breathingTimelines[i], poseTimelines[i]})
            if (t) t->gotoFrameAndPause(kCharacterHoldFrame[i]);
        animate(breathingTimelines[i], "Breathing", true);
    }

    for (int i = 0; i < 2; ++i) butterflies[i] = child(sceneRoot, kButterflies[i]);
    privacyBtn = child(sceneRoot, "privacybtn");
    rateUsBtn = child(sceneRoot, "rateusbtn");

    for (Node* butterfly : butterflies)
        music.playAnimation(butterfly, 100, "butterfly/", 0.1f, static_cast<unsigned>(-1), false);
}

void MainMenu::createRateUsPanel() {
    auto panel = SceneReader::load(kRateUsFile);
    panel->setPosition(kCentre);
    panel->setAnchorPoint({0.5f, 0.5f});
    rateUsPanel = addChild(std::move(panel), kPanelZ);
    rateUsTimeline = SceneReader::runTimeline(rateUsPanel, kRateUsFile);
    // Holds the panel at its first frame until showRateUs() plays "rateusShow".
    if (rateUsTimeline) rateUsTimeline->gotoFrameAndPause(0);
    rateYes = child(rateUsPanel, "yes");
    rateNo = child(rateUsPanel, "no");
}

void MainMenu::onEnter() {
    Layer::onEnter();
    music.playbackGroundMusic("bg.mp3");
    music.addSoundButton(kSoundButton, this);
    // Hands the emitters over to the layer. A moved-from unique_ptr is null, so entering a second
    // time skips them instead of adding them twice.
    for (auto* pending : {&pendingHeart_, &pendingTrail_}) {
        if (!*pending) continue;
        (*pending)->setPosition(kCentre);
        addChild(std::move(*pending), kEmitterZ);
    }
    if (auto dialog = exitMenu::createExitMenu(nullptr, this)) {
        dialog->setGlobalZOrder(kExitGlobalZ);
        exitDialog = addChild(std::move(dialog), kExitZ);
    }
}

void MainMenu::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    for (Timeline* t : poseTimelines) animate(t, "MainAni", true);
    menuBusy = false;
    // Delays in a sequence count from the step before, hence the differences: 0.5 s to the welcome
    // sound, 0.9 - 0.5 = 0.4 s more to the incoming animations, then 2.9 - 0.9 = 2.0 s to the
    // loops. The title accepts taps only from that last step, so a tap cannot cut into its
    // entrance.
    runAction(Sequence::create(
        DelayTime::create(kWelcomeAt), CallFunc::create([this] { music.playEffect("sounds/welcome.mp3"); }),
        DelayTime::create(kComingInAt - kWelcomeAt), CallFunc::create([this] {
            animate(moreFunTimeline, "inComing", false);
            animate(titleTimeline, "inComing", false);
            animate(playTimeline, "inComing", false);
            animate(sceneTimeline, "BirdAni", true);
        }),
        DelayTime::create(kLoopingAt - kComingInAt), CallFunc::create([this] {
            animate(playTimeline, "ani", true);
            animate(moreFunTimeline, "ani", true);
            animate(titleTimeline, "ani", true);
            titleTapOpen = true;
        })));
}

// Builds the list from the top layer down: nothing while busy or while the scene-touch gate is
// closed, then the rate-us buttons, then the cookie notice, then the menu itself. A button is
// listed only when its flag is set and its node is touchable. These conditions mirror the tests in
// onTouchBegan(), so a change to one usually needs the same change in the other.
Offers MainMenu::offers() const {
    if (menuBusy || !music.isSceneTouchEnable()) return {};
    Offers out;
    auto add = [&](bool open, Node* node, bool leadsOut = false, bool closes = false) {
        if (open && touchable(node)) out.push_back(tapOffer(node, leadsOut, closes));
    };
    if (rateNoOpen || rateYesOpen) {
        add(rateNoOpen, rateNo, false, true);
        add(rateYesOpen, rateYes, true);
        // Falls through when neither panel button is touchable, so an open flag alone does not
        // hide the rest of the menu from the list.
        if (!out.empty()) return out;
    }
    if (cookieNoticeUp) {
        add(true, cookieOk);
        return out;
    }
    add(playOpen, playBtn);
    add(moreFunOpen && promotionOn(), moreFun, true);
    add(true, rateUsBtn);
    add(privacyOpen, privacyBtn);
    add(titleTapOpen, title);
    add(!grownUpsCorner.get(), grownUpsBtn, true);  // for grown-ups: last, like a way out
    return out;
}

bool MainMenu::onTouchBegan(Touch& touch) {
    log("MainMenu touch began : touchState %d", music.isSceneTouchEnable() ? 1 : 0);
    // A busy menu refuses the touch before the trail starts, so no trail is left running without
    // its end event.
    if (menuBusy) return false;
    // Boxes are in the node's parent's space; the scene files' roots lie over the layer
    // unscaled at the origin, so the layer's point serves for all of them.
    const Vec2 point = convertToNodeSpace(touch.getLocation());
    if (touchTrail) {
        touchTrail->setPosition(point);
        touchTrail->resetSystem();
    }
    // The grown-ups' button stands apart from every other: it ends the handling.
    if (hits(grownUpsBtn, point)) {
        grownUpsTapped();
        return true;
    }
    // Every test sees the same touch, in this order; only play ends the handling.
    if (cookieNoticeUp && hits(cookieOk, point)) confirmCookies();
    if (cookieTapOpen && hits(cookieBg, point)) openPrivacyFromNotice();
    if (privacyOpen && hits(privacyBtn, point)) openPrivacyFromButton();
    if (moreFunOpen && promotionOn() && hits(moreFun, point)) openMoreApps();
    if (playOpen && hits(playBtn, point)) {
        playTapped();
        // Leaves at once because playTapped() has just removed the listeners and started the way
        // out; a later branch reacting to the same touch would disturb that.
        return false;
    }
    if (titleTapOpen && hits(title, point)) titleTapped();
    if (hits(rateUsBtn, point)) showRateUs();
    if (rateYesOpen && hits(rateYes, point)) rateYesTapped();
    if (rateNoOpen && hits(rateNo, point)) rateNoTapped();
    return true;  // the trail follows the finger
}

void MainMenu::onTouchMoved(Touch& touch) {
    if (touchTrail) touchTrail->setPosition(convertToNodeSpace(touch.getLocation()));
}

void MainMenu::onTouchEnded(Touch&) {
    if (touchTrail) touchTrail->stopSystem();
}

void MainMenu::hideCookieNotice() {
    if (cookieBg) cookieBg->setVisible(false);
    if (cookieOk) cookieOk->setVisible(false);
}

// Stores the answer so that the next menu built skips the notice, and opens the buttons that
// init() kept closed. The two sprites are hidden, not removed, so cookieBg and cookieOk stay valid
// pointers.
void MainMenu::confirmCookies() {
    hideCookieNotice();
    privacyOpen = true;
    moreFunOpen = true;
    playOpen = true;
    settings().setBool("cookiesShow", true);
    cookieNoticeUp = false;
    cookieTapOpen = false;
}

void MainMenu::openPrivacyPanel() {
    auto panel = pelnorPolicy::createpelnorPolicy(nullptr, this);
    if (!panel) return;
    privacyPanel = addChild(std::move(panel), kCookieOkZ);
    // Called after addChild() has taken ownership; privacyPanel only observes the panel from here
    // on.
    privacyPanel->showpolicyBg();
}

// Opening the policy counts as an answer to the notice: "cookiesShow" is stored here too, and the
// notice does not come back when the panel closes. The buttons stay shut until privacyload() sees
// the panel's key.
void MainMenu::openPrivacyFromNotice() {
    music.stopAllEffect();
    menuBusy = true;
    music.disableSceneTouch();
    moreFunOpen = false;
    playOpen = false;
    cookieTapOpen = false;
    cookieNoticeUp = false;
    hideCookieNotice();
    music.playEffect(kClickSound);
    settings().setBool("cookiesShow", true);
    openPrivacyPanel();
    privacyOpen = false;
    privacyload();
}

void MainMenu::openPrivacyFromButton() {
    music.stopAllEffect();
    menuBusy = true;
    music.disableSceneTouch();
    moreFunOpen = false;
    playOpen = false;
    music.playEffect(kClickSound);
    // Must be cleared before the panel is built. A true left by an earlier closing would make
    // showpolicyBg() leave out the web view and make privacyload() reopen the buttons at once.
    settings().setBool("privacyload", false);
    openPrivacyPanel();
    privacyOpen = false;
    privacyload();
}

void MainMenu::openMoreApps() {
    music.stopAllEffect();
    music.playEffect(kClickSound);
    privacyOpen = false;
    moreFunOpen = false;
    playOpen = false;
    // Cleared before the overlay opens, since a true from the last visit would end the wait in
    // morefunload() on its first check.
    settings().setBool("MoreAppClick", false);
    if (auto overlay = GamePlay::scene(1, 2)) moreApps = addChild(std::move(overlay), kMoreAppsZ);
    morefunload();
}

// Leaves for the selection screen in two steps: the tap plays "outGoing" and shuts off input, and
// 1.5 s later the scene changes. If SceneTargets has no selection scene, the delayed step plays
// its sound and changes nothing.
void MainMenu::playTapped() {
    music.stopAllEffect();
    music.playEffect(kClickSound);
    if (playexp) playexp->resetSystem();
    menuBusy = true;
    animate(playTimeline, "outGoing", false);
    Engine::get().events().removeAllEventListeners();
    // Drops what is still pending on the layer, such as the intro, whose "ani" step would
    // otherwise replace "outGoing" when play is tapped early. It must stand before later(), or it
    // would cancel the scene change as well.
    stopAllActions();
    music.stopAllEffect();
    later(kLeaveDelay, [this] {
        music.playEffect(kClickSound);
        if (auto selection = SceneTargets::instance().selection()) music.runScene(selection());
    });
}

void MainMenu::titleTapped() {
    // Closed for 2 s so that repeated taps do not restart the sound and animation. The action that
    // reopens it runs on the title node, not on the layer.
    titleTapOpen = false;
    music.playEffect("welcome.mp3");
    animate(titleTimeline, "touchani", false);
    title->runAction(Sequence::create(DelayTime::create(kTitleRearm), CallFunc::create([this] { titleTapOpen = true; })));
}

void MainMenu::showRateUs() {
    animate(rateUsTimeline, "rateusShow", false);
    // Keeps touches away for the 0.5 s in which the panel comes in; yes and no open together with
    // the release, so neither can be hit while still moving.
    menuBusy = true;
    later(kRatePanelTime, [this] {
        rateNoOpen = true;
        menuBusy = false;
        rateYesOpen = true;
    });
}

void MainMenu::rateYesTapped() {
    const AppConfig* config = Engine::get().findService<AppConfig>();
    // Without an AppConfig service the package id comes from a default-constructed AppConfig, so
    // the link always has the same form.
    const std::string link = "market://details?id=" + (config ? config->packageId : AppConfig{}.packageId);
    openLinkBehindGate(link);
    animate(rateUsTimeline, "rateusout", false);
    menuBusy = true;
    later(kRatePanelTime, [this] { menuBusy = false; });
    rateYesOpen = false;
}

void MainMenu::rateNoTapped() {
    animate(rateUsTimeline, "rateusout", false);
    menuBusy = true;
    later(kRatePanelTime, [this] { menuBusy = false; });
    rateNoOpen = false;
}

void MainMenu::grownUpsTapped() {
    if (grownUpsCorner.get()) return;
    music.playEffect(kClickSound);
    // The answer may come after this menu is gone, so the callback holds a Handle and not a bare
    // this, and does nothing if the handle is empty. GateResult::Off, a gate that is switched off,
    // counts as passed; other results leave the menu as it is.
    GateKeeper::instance().ask([self = Handle<MainMenu>(this)](GateResult result) {
        MainMenu* menu = self.get();
        if (menu && (result == GateResult::Passed || result == GateResult::Off)) menu->openGrownUpsCorner();
    });
}

void MainMenu::openGrownUpsCorner() {
    // Asked again although grownUpsTapped() checked it, because a corner may have been opened
    // while the gate was waiting for its answer.
    if (grownUpsCorner.get()) return;
    GrownUpsCorner::Host host;
    host.music = &music;
    host.closed = [self = Handle<MainMenu>(this)] {
        // Promotion may be on or off by the time the corner closes, so the more-games button is
        // brought into line again.
        if (MainMenu* menu = self.get()) menu->showPromotionButtons();
    };
    if (auto corner = GrownUpsCorner::create(std::move(host))) grownUpsCorner = addChild(std::move(corner), kGrownUpsCornerZ);
}

// Checks the key at once and then every 2 s until it is true. Closing the panel 0.5 s after a
// check thus leaves the menu busy for about another 1.5 s. menuBusy is set on each round, so
// nothing else can free the menu for longer than one poll.
void MainMenu::privacyload() {
    menuBusy = true;
    if (settings().getBool("privacyload", false)) {
        menuBusy = false;
        reopenButtons();
        return;
    }
    later(kWaitPoll, [this] { privacyload(); });
}

// The same wait as privacyload(), on the key "MoreAppClick", which openMoreApps() set to false.
void MainMenu::morefunload() {
    menuBusy = true;
    if (settings().getBool("MoreAppClick", false)) {
        menuBusy = false;
        reopenButtons();
        return;
    }
    later(kWaitPoll, [this] { morefunload(); });
}

// The common end of both waits. It opens the scene-touch gate too, which the privacy branches
// closed; without that offers() would stay empty.
void MainMenu::reopenButtons() {
    music.enableSceneTouch();
    privacyOpen = true;
    moreFunOpen = true;
    playOpen = true;
}

// The delay is an action of this layer, so it goes away with the layer and fn may capture this.
// For the same reason stopAllActions() on the menu discards calls still waiting.
void MainMenu::later(double seconds, std::function<void()> fn) {
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn))));
}

}  // namespace game
