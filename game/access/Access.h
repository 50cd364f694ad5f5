#pragma once
// The ways to play without dragging a finger: tap to carry with a mouse or a touchpad, the
// keyboard's focus ring, one or two switches with the ring scanning by itself, and a game
// controller. Each one ends as the touches a finger would make on what the screen offers
// (down on the thing, along a path to its target, up there; to and fro over a rub spot,
// sweeping over an area to paint), so every rule of every scene keeps holding and the trace
// shows what a finger would cause. A finger, and a mouse that drags, play as they always did.
//
// It is an engine service of the game (for its step at the start of every frame) and the
// engine's input filter (to see keys and the mouse before the scenes do).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/core/Service.h"
#include "engine/events/InputFilter.h"
#include "game/access/Finger.h"
#include "game/access/FocusRing.h"
#include "game/toolkit/Offer.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace game {

class Music;

class Access : public engine::Service, public engine::InputFilter {
public:
    static constexpr double kHoldToLeave = 1.0;  // a switch held this long acts on what leaves
    static constexpr int kGlideSteps = 8;        // frames a carried thing takes to its target
    static constexpr float kClickSlop = 6.f;     // a press and release that moved less is a click
    static constexpr double kSettle = 0.4;       // the ring waits this long after the lent finger lifts

    explicit Access(engine::Engine& engine);
    ~Access() override;

    // Installs it in `engine` (service and input filter); the engine owns it.
    static Access& install(engine::Engine& engine);

    void onFrameStart() override;
    bool onKey(engine::KeyCode code, bool pressed) override;
    bool onPointer(engine::PointerPhase phase, engine::Vec2 designPoint) override;
    void onTouchSeen(engine::TouchPhase phase) override;

    // What the ring walks now, in its order, and where it stands (-1: not shown).
    struct Item {
        Offer offer;
        engine::Node* node = nullptr;  // what the ring goes round (the thing, or a target)
        bool target = false;           // a target of the thing being carried
    };
    const std::vector<Item>& items() const { return items_; }
    int focusIndex() const { return ringShown_ ? focus_ : -1; }  // -1 also: waiting for an offer
    // The switch's settings (SwitchSettings.h); the command line may set the first two for a run.
    bool scanning() const;
    double scanInterval() const;
    bool latch() const;

private:
    enum class Hand {
        Free,      // nothing held by the lent finger
        Carrying,  // the lent finger holds a thing (the ring walks its targets)
        Rubbing,   // over its target, moving to and fro or sweeping
    };

    void refreshItems();
    void showRing(bool sound);
    // What the arrow keeps off: everything else the child may act on now.
    std::vector<engine::Rect> keepClearOf(const engine::Node* shown) const;
    void moveFocus(int by);
    void act();
    void actOn(const Item& item);
    void endRub();
    void putBack();
    void closeOverlay();
    void releaseSwitch();
    void hideRingFor(bool mouse);
    const OfferSource* source() const;
    bool sceneCarrying() const;
    void playRingSound();
    std::uint64_t framesFor(double seconds) const;
    std::uint64_t scanFrames() const;  // the scan's interval

    // Tap to carry.
    bool latchedCarry() const { return latched_; }
    void deliver(engine::TouchPhase phase, engine::Vec2 p);

    engine::Engine& engine_;
    Finger finger_;
    FocusRing ring_;
    std::unique_ptr<Music> music_;
    std::vector<Item> items_;
    int focus_ = 0;
    engine::Handle<engine::Node> focusedNode_;
    std::vector<engine::Handle<engine::Node>> seenStage_;  // the stage's offers when it last had any
    bool stageWasEmpty_ = true;                           // at the last look, the hand free
    engine::Handle<engine::Node> anchor_;                 // what the child last tapped
    const engine::Node* ringLogged_ = nullptr;   // what the log last said the ring is on
    int liftsSeen_ = 0;                          // the lent finger's lifts at the last frame's end
    std::uint64_t settleUntil_ = 0;
    bool ringShown_ = false;
    Hand hand_ = Hand::Free;
    Offer held_;                   // the offer of the thing the lent finger carries
    bool actKeyDown_ = false;      // Space, Enter, the pad's A or the switch is held
    std::uint64_t actPressedAt_ = 0;
    bool actedThisPress_ = false;
    bool secondSwitch_ = false;    // Tab or the pad moved the ring: no scanning steps
    std::uint64_t nextScanStep_ = 0;
    const engine::Node* sceneSeen_ = nullptr;
    bool waitForCarry_ = false;    // a press on a thing to carry: was it taken?

    // The mouse, for tap to carry.
    bool mouseDown_ = false;
    engine::Vec2 mousePressedAt_;
    bool mouseMovedFar_ = false;
    bool latched_ = false;        // a click took a thing: it follows the pointer
    engine::Vec2 pointerAt_;
    std::vector<engine::Vec2> pointerPath_;  // a click's carry, one point a frame, last first
};

}  // namespace game
