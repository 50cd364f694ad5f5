/*
 * Gives the promotion overlays their common plumbing: scene-file timelines, touch listeners, the
 * settings store and the way out to a link. A timeline is started once under a fixed tag and
 * looked up by that tag for each animation, so runFileTimeline has to come before playOnce. The
 * two listeners differ in whether they claim a touch: one keeps it from the scene below while its
 * overlay is open, the other only listens.
 */
#include "game/promotion/OverlaySupport.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Node.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/storage/SettingsStore.h"
#include "game/grownups/GateKeeper.h"
#include "game/grownups/LinkOut.h"

namespace game {

using namespace engine;

namespace {
constexpr int kFileTimelineTag = 0x7e11;
}

SettingsStore& promoSettings() { return Engine::get().service<SettingsStore>(); }

Timeline* runFileTimeline(Node* root, const std::string& file) {
    if (!root) return nullptr;
    auto timeline = SceneReader::loadTimeline(file);
    // The tag has to be set before runAction, because std::move gives the timeline away there.
    timeline->setTag(kFileTimelineTag);
    auto* running = static_cast<Timeline*>(root->runAction(std::move(timeline)));
    if (running) running->gotoFrameAndPause(0);
    return running;
}

Timeline* fileTimeline(Node* root) {
    if (!root) return nullptr;
    // The cast also gives null when the action found under the tag is not a Timeline.
    return dynamic_cast<Timeline*>(root->getActionByTag(kFileTimelineTag));
}

void playOnce(Node* root, const std::string& animation) {
    if (Timeline* timeline = fileTimeline(root)) timeline->play(animation, false);
}

void openFeedLink(const std::string& link) { openLinkBehindGate(link); }

// Read from the store at each call, so a change counts from the next overlay or feed request on.
bool promotionOn() { return promoSettings().getBool("promotionOn", true); }

void listenWhileOpen(engine::Node* owner, std::function<bool()> isOpen, std::function<void(const engine::Touch&)> began,
                     std::function<void(const engine::Touch&)> movedOrEnded) {
    auto listener = std::make_unique<engine::EventListenerTouchOneByOne>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [isOpen = std::move(isOpen), began = std::move(began)](engine::Touch& t) {
        // Asked before began runs, because began may close the overlay. A tap on the cross sees
        // true here and is claimed; the next touch sees false and goes on to the scene.
        const bool covering = isOpen();
        began(t);
        return covering;  // the touch that closes it was on it too
    };
    // Move, end and cancel share one handler, so movedOrEnded cannot tell which of them it was
    // called for.
    auto rest = [movedOrEnded = std::move(movedOrEnded)](engine::Touch& t) { movedOrEnded(t); };
    listener->onTouchMoved = rest;
    listener->onTouchEnded = rest;
    listener->onTouchCancelled = rest;
    engine::Engine::get().events().addEventListenerWithSceneGraphPriority(std::move(listener), owner);
}

void listenToFirstTouch(engine::Node* owner, std::function<void(const engine::Touch&)> began,
                        std::function<void(const engine::Touch&)> movedOrEnded) {
    auto listener = std::make_unique<engine::EventListenerTouchAllAtOnce>();
    // While the grown-ups' gate shows it takes every touch; a listener of this kind cannot be
    // swallowed, so it steps aside itself.
    listener->onTouchesBegan = [began = std::move(began)](const std::vector<engine::Touch*>& touches) {
        // One event can carry several touches; a second finger in the same event is ignored.
        if (!touches.empty() && !GateKeeper::instance().isShowing()) began(*touches.front());
    };
    auto rest = [movedOrEnded = std::move(movedOrEnded)](const std::vector<engine::Touch*>& touches) {
        if (!touches.empty() && !GateKeeper::instance().isShowing()) movedOrEnded(*touches.front());
    };
    listener->onTouchesMoved = rest;
    listener->onTouchesEnded = rest;
    listener->onTouchesCancelled = rest;
    engine::Engine::get().events().addEventListenerWithSceneGraphPriority(std::move(listener), owner);
}

}  // namespace game
