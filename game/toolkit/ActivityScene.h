#pragma once
// An activity scene built on the toolkit: the frame (Parts of the screen every activity has),
// one runner for its timed steps, one playfield for what the child taps and carries, one
// node lookup, one way to leave and one ending. An activity adds its table of things, its
// chains and its scene files; touches, leaving and the level-up menu come from here.

#include <memory>
#include <string>

#include "engine/nodes/Scene.h"
#include "game/frame/SceneFrame.h"
#include "game/toolkit/NodeFinder.h"
#include "game/toolkit/Offer.h"
#include "game/toolkit/Playfield.h"
#include "game/toolkit/Steps.h"

namespace game {

// How a scene is left for another.
struct Leave {
    bool closesGate = false;    // the scene-touch gate is closed first
    bool interstitial = false;  // through the interstitial loading screen
};

class ActivityScene : public SceneFrame {
public:
    ~ActivityScene() override;

    // The activity's number in the order ("activities.json"), found by its layer's name.
    int activityNumber() const;
    // The stage's offers: the playfield's open things (while carrying, the carried one).
    Offers sceneOffers() const override { return playfield.offers(); }
    bool carrying() const override { return playfield.carrying(); }

protected:
    // `who` names the scene in log lines ("treatment"); `forward` is how forward leaves.
    ActivityScene(FrameLayout layout, std::string who, Leave forward);

    StepRunner steps{*this};
    Playfield playfield{steps};
    NodeFinder nodes;

    // Leaves for `next` (nothing when there is none, with a log line): the steps and every
    // action of the layer stop, effects stop, "sounds/selection.mp3", no listener is left.
    void leaveTo(const std::function<std::unique_ptr<engine::Scene>()>& next, Leave how);
    // The next activity in the order, or, after the last, nothing (logged).
    void goForward() override;
    // The level-up menu of this activity (see SceneFrame::showLevelUp).
    void endWithLevelUp() { showLevelUp(activityNumber()); }

    // Touches: the frame's tests, then the playfield's table; a touch nothing ended is kept,
    // so the trail follows the finger.
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onCovered() override { playfield.putBack(); }

private:
    std::string who_;
    Leave forward_;
};

}  // namespace game
