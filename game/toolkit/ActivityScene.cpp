/*
 * Routes touches first to the frame and then to the playfield, and shuts a scene down in a fixed
 * order before the next one is built.
 */
#include "game/toolkit/ActivityScene.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "game/reward/SceneTargets.h"
#include "game/toolkit/ActivityOrder.h"

namespace game {

using namespace engine;

// nodes is declared before who_, so it reads the name before the move empties it.
ActivityScene::ActivityScene(FrameLayout layout, std::string who, Leave forward)
    : SceneFrame(std::move(layout)), nodes(who), who_(std::move(who)), forward_(forward) {}

ActivityScene::~ActivityScene() = default;

int ActivityScene::activityNumber() const { return ActivityOrder::instance().numberOf(getName()); }

void ActivityScene::leaveTo(const std::function<std::unique_ptr<Scene>()>& next, Leave how) {
    // Tested before anything is stopped, so a scene with nowhere to go keeps running.
    if (!next) {
        log("%s: there is nothing to go on to; staying", who_.c_str());
        return;
    }
    if (how.closesGate) music.disableSceneTouch();
    steps.stop();
    stopAllActions();
    // Comes before the click, which it would otherwise cut off.
    music.stopAllEffect();
    music.playEffect("sounds/selection.mp3");
    // Must precede next(), or listeners added while the new scene is built would be lost too.
    Engine::get().events().removeAllEventListeners();
    if (how.interstitial) music.runWithInterScene(next());
    else music.runScene(next());
}

void ActivityScene::goForward() {
    const int next = ActivityOrder::instance().after(activityNumber());
    leaveTo(next ? SceneTargets::instance().activity(next) : nullptr, forward_);
}

bool ActivityScene::onTouchBegan(Touch& touch) {
    Vec2 point;
    if (frameTouchBegan(touch, point) != Routing::Continue) return false;
    // A value, even false, is the playfield's decision; only an empty optional falls through.
    if (std::optional<bool> kept = playfield.began(touch.getLocation())) return *kept;
    return true;
}

void ActivityScene::onTouchMoved(Touch& touch) {
    frameTouchMoved(touch);
    playfield.moved(touch.getLocation());
}

void ActivityScene::onTouchEnded(Touch& touch) {
    frameTouchEnded(touch);
    playfield.ended();
}

}  // namespace game
