/*
 * Plays the reward for a finished activity, then offers three ways on. init loads the panel, turns
 * off the activity's menu and leaves the emitters stopped; showLevel, which needs init to have
 * run, starts the timed sequence whose last step sets menuReady_. Until then offers is empty and
 * touches do nothing. From then on a touch on a button looks up its scene in SceneTargets, and the
 * change goes ahead only if a factory is found.
 */
#include "game/reward/LevelUp.h"

#include "game/toolkit/ActivityOrder.h"
#include "game/frame/NodeLookup.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/Menu.h"
#include "game/reward/SceneTargets.h"

namespace game {

using namespace engine;

namespace {
constexpr const char* kSceneFile = "levelUpMenu.csb";
constexpr const char* kClickSound = "sounds/selection.mp3";

// Keeps an emitter quiet until restart is called on it. A child that is missing or of another type
// gives null and a log line, and the reward then runs without it.
ParticleSystem* stoppedEmitter(Node* root, const char* name) {
    auto* emitter = dynamic_cast<ParticleSystem*>(root->getChildByName(name));
    if (emitter) emitter->stopSystem();
    else engine::log("LevelUp : no emitter %s", name);
    return emitter;
}

void restart(ParticleSystem* emitter) {
    if (emitter) emitter->resetSystem();
}
}  // namespace

std::unique_ptr<LevelUp> LevelUp::createLevelUp(Menu* menu, Layer* hostLayer, int activityNumber) {
    auto overlay = std::make_unique<LevelUp>();
    if (!overlay->init(menu, hostLayer, activityNumber)) return nullptr;
    return overlay;
}

bool LevelUp::init(Menu* menu, Layer* hostLayer, int activityNumber) {
    setName("LevelUp");
    auto listener = std::make_unique<EventListenerTouchOneByOne>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](Touch& touch) { return onTouchBegan(touch); };
    Engine::get().events().addEventListenerWithSceneGraphPriority(std::move(listener), this);

    activityNumber_ = activityNumber;
    hostLayer_ = hostLayer;
    menuReady_ = false;

    auto root = SceneReader::load(kSceneFile);
    // The overlay does not enable or show the menu again itself.
    if (menu) {
        menu->setEnabled(false);
        menu->setVisible(false);
    }
    root->setPosition(480.f, 320.f);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setScale(1.f);
    root_ = addChild(std::move(root), 15);
    root_->setGlobalZOrder(10.f);

    timeline_ = static_cast<Timeline*>(root_->runAction(SceneReader::loadTimeline(kSceneFile)));

    home_ = root_->getChildByName("home");
    replay_ = root_->getChildByName("replay");
    next_ = root_->getChildByName("next");
    // After the last activity of the order there is nothing to go on to: no next button.
    const int listed = static_cast<int>(ActivityOrder::instance().entries().size());
    // With four activities listed, after(4) is 0 and the button is hidden, as it is for a number
    // outside the order, such as 0. An empty list makes after return 0 for every number, so the
    // test of listed keeps the button in that case.
    if (next_ && listed > 0 && ActivityOrder::instance().after(activityNumber_) == 0) next_->setVisible(false);
    heart0_ = stoppedEmitter(root_, "heart0");
    heart1_ = stoppedEmitter(root_, "heart1");
    star_ = stoppedEmitter(root_, "star");
    return true;
}

void LevelUp::showLevel() {
    // Each delay counts from the step before it: 0.33, then 0.33 + 0.15 = 0.48, then 0.48 + 1.0 =
    // 1.48 seconds.
    runAction(Sequence::create(
        CallFunc::create([this] {
            music_.playEffect("sounds/when-sparkles-drop.mp3");
            // The timeline is held by a handle and may be gone when a step runs, so each use tests
            // it.
            if (timeline_) timeline_->play("ToyRewardGiven", false);
        }),
        DelayTime::create(0.33), CallFunc::create([this] { restart(heart0_); }),
        DelayTime::create(0.15), CallFunc::create([this] { restart(heart1_); }),
        DelayTime::create(1.0), CallFunc::create([this] {
            restart(star_);
            music_.playEffect("sounds/congratulation.mp3");
            if (timeline_) timeline_->play("TextAni", true);
            menuReady_ = true;
        })));
}

void LevelUp::runSceneNumber(int n) {
    // Tested before the call, since calling an empty std::function throws.
    if (auto factory = SceneTargets::instance().activity(n)) music_.runScene(factory());
}

Offers LevelUp::offers() const {
    if (!menuReady_) return {};
    Offers out;
    // Replay first: the child stays with what it knows; home and next leave it.
    if (touchable(replay_)) out.push_back(tapOffer(replay_));
    if (touchable(next_)) out.push_back(tapOffer(next_, true));
    if (touchable(home_)) out.push_back(tapOffer(home_, true));
    return out;
}

bool LevelUp::onTouchBegan(Touch& touch) {
    if (!menuReady_) return false;
    // The buttons' boxes are in the panel root's space, which is laid over this layer's.
    const Vec2 p = convertToNodeSpace(touch.getLocation());
    music_.playEffect(kClickSound);
    SceneTargets& targets = SceneTargets::instance();
    auto& events = Engine::get().events();
    // The tests form a chain: where boxes overlap, home wins over replay and replay over next.
    if (hits(home_, p)) {
        // Checked before the listeners go, so a button without a scene stays live.
        if (auto factory = targets.selection()) {
            // The listeners go before the factory runs; clearing them afterwards would also drop
            // any that the new scene adds while it is built.
            events.removeAllEventListeners();
            music_.runScene(factory());
        }
    } else if (hits(replay_, p)) {
        // Only a check that a scene exists; runSceneNumber looks the factory up again.
        if (targets.activity(activityNumber_)) {
            events.removeAllEventListeners();
            runSceneNumber(activityNumber_);
        }
    } else if (hits(next_, p)) {
        // In the last of four listed activities this asks for 5, which gives an empty factory
        // unless one was registered under that number, so the listeners stay.
        if (targets.activity(activityNumber_ + 1)) {
            events.removeAllEventListeners();
            runSceneNumber(activityNumber_ + 1);
        }
    }
    return false;
}

}  // namespace game
