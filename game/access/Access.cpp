#include "game/access/Access.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/base/Log.h"
#include "engine/capture/ScreenCapture.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/AppConfig.h"
#include "engine/storage/SettingsStore.h"
#include "game/access/ActiveOffers.h"
#include "game/access/SwitchSettings.h"
#include "game/frame/Music.h"

namespace game {

using namespace engine;

namespace {

constexpr const char* kRingSound = "sounds/ring-move.mp3";

Vec2 centreOf(const Node* node) { return FocusRing::screenBox(node).center(); }

bool isNext(KeyCode k) {
    return k == KeyCode::Tab || k == KeyCode::Right || k == KeyCode::Down || k == KeyCode::PadRight ||
           k == KeyCode::PadDown;
}
bool isPrevious(KeyCode k) {
    return k == KeyCode::Left || k == KeyCode::Up || k == KeyCode::PadLeft || k == KeyCode::PadUp;
}
bool isSecondSwitch(KeyCode k) { return isNext(k) || isPrevious(k); }
bool isAct(KeyCode k) { return k == KeyCode::Space || k == KeyCode::Enter || k == KeyCode::PadA; }

// The scene's own layer: the first source of the running scene (its direct child).
const OfferSource* layerOf(const Node* scene) {
    if (!scene) return nullptr;
    for (const Node* child : scene->getChildren())
        if (const auto* source = dynamic_cast<const OfferSource*>(child)) return source;
    return nullptr;
}

}  // namespace

Access::Access(Engine& engine) : engine_(engine), finger_(engine.events()) {}

Access::~Access() {
    if (engine_.events().inputFilter() == this) engine_.events().setInputFilter(nullptr);
}

Access& Access::install(Engine& engine) {
    auto access = std::make_unique<Access>(engine);
    Access& raw = *access;
    engine.setService<Access>(std::move(access));
    engine.events().setInputFilter(&raw);
    return raw;
}

namespace {
SwitchAccess stored(const Engine& engine) {
    const SettingsStore* settings = engine.findService<SettingsStore>();
    return settings ? SwitchAccess::read(*settings) : SwitchAccess{};
}
}  // namespace

bool Access::scanning() const {
    if (const AppConfig* config = engine_.findService<AppConfig>(); config && config->scanning)
        return *config->scanning;
    return stored(engine_).scanning;
}

double Access::scanInterval() const {
    if (const AppConfig* config = engine_.findService<AppConfig>(); config && config->scanInterval)
        return SwitchAccess::clampInterval(*config->scanInterval);
    return stored(engine_).scanInterval;
}

std::uint64_t Access::framesFor(double seconds) const {
    return static_cast<std::uint64_t>(std::ceil(seconds / engine_.director().getAnimationInterval() - 1e-6));
}

std::uint64_t Access::scanFrames() const { return framesFor(scanInterval()); }

bool Access::latch() const { return stored(engine_).latch; }

const OfferSource* Access::source() const { return activeOfferSource(engine_.director().getRunningScene()); }

bool Access::sceneCarrying() const {
    const OfferSource* layer = layerOf(engine_.director().getRunningScene());
    return layer && layer->carrying();
}

void Access::playRingSound() {
    // Made on first use: a Music sets the music volume when it is made, which a run that
    // never uses the ring must not show.
    if (!music_) music_ = std::make_unique<Music>();
    music_->playEffect(kRingSound);
}

// ---- the ring ---------------------------------------------------------------------------

void Access::refreshItems() {
    const Node* before = focusedNode_.get();
    items_.clear();
    if (hand_ != Hand::Free) {
        for (Node* t : held_.targets) items_.push_back({held_, t, true});
    } else if (const OfferSource* s = source()) {
        Offers offers = s->offers();
        // Scanning keeps what leaves (home, forward, links) for the end of its loop.
        if (scanning())
            std::stable_partition(offers.begin(), offers.end(), [](const Offer& o) { return !o.leadsOut; });
        for (const Offer& o : offers) items_.push_back({o, o.thing, false});
    }
    int found = -1, stage = -1, anchor = -1;
    std::vector<Handle<Node>> stageNow;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        Node* node = items_[i].node;
        if (node == before) found = i;
        if (node && node == anchor_.get()) anchor = i;
        if (items_[i].target || items_[i].offer.frame || items_[i].offer.leadsOut) continue;
        if (stage < 0) stage = i;
        stageNow.push_back(node);
    }
    const Node* offered = stage >= 0 ? items_[stage].node : nullptr;
    const bool fresh = offered && std::none_of(seenStage_.begin(), seenStage_.end(),
                                               [&](const Handle<Node>& n) { return n.get() == offered; });
    // The stage offers again after a pause (a chain, a busy moment): wherever the ring went
    // meanwhile (a scan over the frame's buttons), it comes back to the stage.
    const bool back = stage >= 0 && stageWasEmpty_;
    if (hand_ != Hand::Free) {
        focus_ = found >= 0 ? found : (items_.empty() ? -1 : 0);  // the targets, the first first
    } else if (fresh) {
        focus_ = stage;  // a new thing offered goes first: the ring starts on it
    } else if (found >= 0 && !back) {
        focus_ = found;  // otherwise it stays where it was
    } else if (anchor >= 0) {
        focus_ = anchor;  // or goes back to what the child last tapped (the category just used)
    } else {
        // Or it waits for the next thing the stage offers, never resting by itself on a
        // button that leaves, or on the frame's.
        focus_ = stage;
    }
    // What the stage offered when there was last something to offer: a thing offered again
    // after a pause is not new.
    if (hand_ == Hand::Free) {
        stageWasEmpty_ = stageNow.empty();
        if (!stageNow.empty()) seenStage_ = std::move(stageNow);
    }
    focusedNode_ = focus_ >= 0 ? items_[focus_].node : nullptr;
}

std::vector<Rect> Access::keepClearOf(const Node* shown) const {
    std::vector<Rect> boxes;
    auto keep = [&](const Node* node) {
        if (node && node != shown) boxes.push_back(FocusRing::screenBox(node));
    };
    for (const Item& item : items_) keep(item.node);
    if (const OfferSource* s = source())
        for (const Offer& o : s->offers()) {
            keep(o.thing);  // the carried thing too
            for (const Node* t : o.targets) keep(t);
        }
    return boxes;
}

void Access::showRing(bool sound) {
    ringShown_ = true;
    refreshItems();
    if (sound) playRingSound();
}

void Access::moveFocus(int by) {
    refreshItems();
    if (items_.empty()) return;
    const int n = static_cast<int>(items_.size());
    const int from = focus_;
    focus_ = focus_ < 0 ? (by > 0 ? 0 : n - 1) : ((focus_ + by) % n + n) % n;
    focusedNode_ = items_[focus_].node;
    if (focus_ != from) playRingSound();  // one thing alone: the ring stays, and stays quiet
}

void Access::hideRingFor(bool) {
    if (scanning()) return;  // the switch player's ring stays
    ringShown_ = false;
}

// ---- acting -----------------------------------------------------------------------------

void Access::act() {
    if (hand_ == Hand::Rubbing) {
        endRub();
        return;
    }
    refreshItems();
    if (focus_ < 0) return;
    actOn(items_[focus_]);
}

void Access::actOn(const Item& item) {
    if (finger_.busy() || waitForCarry_) return;  // one thing at a time
    if (item.target) {
        const Vec2 to = centreOf(item.node);
        const bool works = held_.kind == Offer::Kind::Rub || held_.kind == Offer::Kind::Paint;
        finger_.glideTo(to, kGlideSteps, works ? Finger::Then::Stay : Finger::Then::Lift);
        return;
    }
    if (!item.node) return;
    const Vec2 at = centreOf(item.node);
    if (item.offer.kind == Offer::Kind::Tap) {
        anchor_ = item.node;
        finger_.press(at);
        finger_.liftNextStep();
        return;
    }
    finger_.press(at);
    held_ = item.offer;
    waitForCarry_ = true;
}

void Access::endRub() {
    finger_.stopRub();
    finger_.lift();
    hand_ = Hand::Free;
}

void Access::putBack() {
    finger_.stopRub();
    finger_.lift();  // let go short of the target: it goes home
    hand_ = Hand::Free;
}

void Access::closeOverlay() {
    refreshItems();
    for (const Item& item : items_)
        if (item.offer.closes) {
            actOn(item);
            return;
        }
}

void Access::releaseSwitch() {
    if (hand_ == Hand::Rubbing && !latch()) endRub();
}

// ---- the frame --------------------------------------------------------------------------

void Access::onFrameStart() {
    Director& director = engine_.director();
    const Node* scene = director.getRunningScene();
    if (scene != sceneSeen_) {  // a new scene: whatever the lent finger held is gone
        sceneSeen_ = scene;
        // A finger lifts all the same (a tap that changed the scene ends as a finger's
        // does); the new scene never saw its touch begin, so the lift reaches none of it.
        finger_.lift();
        if (latched_) deliver(TouchPhase::Ended, pointerAt_);
        finger_.forget();
        hand_ = Hand::Free;
        waitForCarry_ = false;
        latched_ = false;
        pointerPath_.clear();
        focusedNode_ = nullptr;
        ringLogged_ = nullptr;
        seenStage_.clear();
        stageWasEmpty_ = true;
        anchor_ = nullptr;
    }
    if (director.isTransitioning()) {
        ring_.hide();
        return;
    }
    const std::uint64_t frame = director.getFrameCount();

    if (waitForCarry_) {
        waitForCarry_ = false;
        if (sceneCarrying()) {
            hand_ = Hand::Carrying;
            focusedNode_ = nullptr;
            refreshItems();
            if (ringShown_) playRingSound();
        } else {
            finger_.lift();  // it was not taken
        }
    } else {
        const bool arriving = hand_ == Hand::Carrying && finger_.busy();
        finger_.step();
        if (hand_ != Hand::Free && !finger_.isDown()) hand_ = Hand::Free;
        if (arriving && hand_ == Hand::Carrying && !finger_.busy()) {
            // Over its spot: it rubs or paints while the switch is held (or latched).
            if (!sceneCarrying() || !(actKeyDown_ || latch())) {
                finger_.lift();
                hand_ = Hand::Free;
            } else if (held_.kind == Offer::Kind::Paint && !held_.targets.empty()) {
                finger_.sweep(FocusRing::screenBox(held_.targets.front()));
                hand_ = Hand::Rubbing;
            } else {
                finger_.rubAt(finger_.at());
                hand_ = Hand::Rubbing;
            }
        }
        // The scene took it, or the job is done: the finger lifts.
        if (hand_ != Hand::Free && !finger_.busy() && !sceneCarrying()) {
            finger_.stopRub();
            finger_.lift();
            hand_ = Hand::Free;
        }
    }

    // Tap to carry: a click's way to where it was asked, one point a frame.
    if (!pointerPath_.empty()) {
        const Vec2 next = pointerPath_.back();
        pointerPath_.pop_back();
        deliver(TouchPhase::Moved, next);
        if (pointerPath_.empty()) {
            deliver(TouchPhase::Ended, next);
            latched_ = false;
        }
    } else if (latched_ && !sceneCarrying()) {
        deliver(TouchPhase::Ended, pointerAt_);
        latched_ = false;
    }

    // Scanning: the ring steps by itself, never while a rub or a paint goes on.
    if (scanning()) {
        if (!ringShown_) {
            showRing(false);
            nextScanStep_ = frame + scanFrames();
        } else if (!secondSwitch_ && hand_ != Hand::Rubbing && !actKeyDown_ && frame >= settleUntil_ &&
                   frame >= nextScanStep_) {
            moveFocus(1);
            nextScanStep_ = frame + scanFrames();
        }
        // What leaves the activity needs the switch held a second.
        if (actKeyDown_ && !actedThisPress_ && frame >= actPressedAt_ + framesFor(kHoldToLeave)) {
            actedThisPress_ = true;
            act();
            nextScanStep_ = frame + scanFrames();
        }
    }

    // The lent finger let go: the scene answers and changes what it offers (buttons go and
    // come in its animations); the ring waits for that to settle rather than hop about.
    if (finger_.lifts() != liftsSeen_) settleUntil_ = frame + framesFor(kSettle);
    liftsSeen_ = finger_.lifts();

    // While it rubs or paints there is nothing to choose: the ring leaves the work in sight;
    // and it is never in a photo.
    Node* on = nullptr;
    const auto* capture = engine_.findService<ScreenCapture>();
    if (ringShown_ && hand_ != Hand::Rubbing && frame >= settleUntil_ && !(capture && capture->isCapturing())) {
        refreshItems();
        if (focus_ >= 0) on = items_[focus_].node;
    }
    if (on) ring_.show(director.getRunningScene(), on, keepClearOf(on));
    else ring_.hide();
    if (on != ringLogged_) {
        if (on && !on->getName().empty()) {
            log("access: the ring is on %s", on->getName().c_str());
        } else if (on) {
            const Vec2 c = centreOf(on);
            log("access: the ring is on a thing without a name at %.0f %.0f", c.x, c.y);
        }
        else log("access: the ring is off");
        ringLogged_ = on;
        // Wherever it came from (a step, a new thing offered, back after a pause), the ring
        // stays a whole interval before the scan moves it on.
        if (on && scanning()) nextScanStep_ = frame + scanFrames();
    }
}

// ---- input ------------------------------------------------------------------------------

bool Access::onKey(KeyCode code, bool pressed) {
    const std::uint64_t frame = engine_.director().getFrameCount();
    if (code == KeyCode::PadStart) {  // the pad's back key
        engine_.events().dispatchKey(KeyCode::Back, pressed);
        return true;
    }
    if (isSecondSwitch(code)) {
        if (!pressed) return true;
        if (scanning()) secondSwitch_ = true;
        if (!ringShown_) showRing(false);
        else if (hand_ != Hand::Rubbing) moveFocus(isNext(code) ? 1 : -1);
        return true;
    }
    if (code == KeyCode::PadB) {
        if (!pressed) return true;
        if (hand_ != Hand::Free) putBack();
        else closeOverlay();
        return true;
    }
    if (!isAct(code)) return false;
    if (code == KeyCode::Enter) {
        const OfferSource* front = source();
        if (front && front->takesKeys()) return false;  // it submits what was typed
    }
    if (!pressed) {
        actKeyDown_ = false;
        releaseSwitch();
        return true;
    }
    actKeyDown_ = true;
    actPressedAt_ = frame;
    actedThisPress_ = true;
    if (!ringShown_) {
        showRing(false);  // the first key shows the ring on what the scene offers
        return true;
    }
    refreshItems();
    if (scanning() && hand_ == Hand::Free && focus_ >= 0 && items_[focus_].offer.leadsOut) {
        actedThisPress_ = false;  // held a second, it acts (onFrameStart)
        return true;
    }
    act();
    if (scanning()) nextScanStep_ = frame + scanFrames();
    return true;
}

void Access::deliver(TouchPhase phase, Vec2 p) {
    pointerAt_ = p;
    engine_.events().dispatchTouch(phase, p);
}

bool Access::onPointer(PointerPhase phase, Vec2 p) {
    hideRingFor(true);
    switch (phase) {
        case PointerPhase::Down:
            mouseDown_ = true;
            mousePressedAt_ = p;
            mouseMovedFar_ = false;
            if (!latched_) deliver(TouchPhase::Began, p);
            return true;
        case PointerPhase::Move:
            if (mouseDown_ && (p - mousePressedAt_).length() > kClickSlop) mouseMovedFar_ = true;
            if (pointerPath_.empty()) deliver(TouchPhase::Moved, p);
            return true;
        case PointerPhase::Up: {
            mouseDown_ = false;
            if (latched_) {
                if (mouseMovedFar_) {  // a drag: it ends where the finger lifts
                    deliver(TouchPhase::Ended, p);
                    latched_ = false;
                } else {  // a click: carried there along a path, then let go
                    pointerPath_.clear();
                    const Vec2 from = pointerAt_;
                    for (int i = kGlideSteps; i >= 1; --i)
                        pointerPath_.push_back(i == kGlideSteps ? p : from + (p - from) * (float(i) / kGlideSteps));
                }
                return true;
            }
            if (!mouseMovedFar_ && sceneCarrying()) {
                latched_ = true;  // a click took it: it follows the pointer until the next click
                return true;
            }
            deliver(TouchPhase::Ended, p);
            return true;
        }
        case PointerPhase::Cancel:
            mouseDown_ = false;
            latched_ = false;
            pointerPath_.clear();
            deliver(TouchPhase::Cancelled, p);
            return true;
        case PointerPhase::Hover:
            if (latched_ && pointerPath_.empty()) deliver(TouchPhase::Moved, p);
            return true;
    }
    return true;
}

void Access::onTouchSeen(TouchPhase phase) {
    // Whatever a touch starts may draw the screen in this very frame (the camera's photo):
    // the ring is out of the picture at once, and comes back at the next frame's look.
    if (phase == TouchPhase::Began) ring_.hide();
    if (finger_.touching()) return;  // one of the lent finger's
    // A finger or the mouse: the ring goes (it is for those who play without them).
    hideRingFor(false);
}

}  // namespace game
