#pragma once
// The skeleton shared by the selection screen and the four activity scenes: how the scene is
// built, what it adds when it is entered, the wait for the promotional overlays, and the
// first tests of every touch (gate, busy flag, touch trail, home, forward, more-apps,
// camera and photo controls). What differs per scene is data: a FrameLayout.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "game/frame/HintPoint.h"
#include "game/promotion/loadAd.h"
#include "game/toolkit/Offer.h"

namespace engine {
class Timeline;
class EventListenerTouchOneByOne;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace game {

class GamePlay;
class Snapshot;
class exitMenu;
struct SnapshotLayout;

// The frame controls, in the order a scene tests them.
enum class FrameControl { Camera, SnapshotControls, MoreApps, Home, Forward };

struct FrameEmitter {
    std::string file;
    engine::Vec2 position;
    int z = 0;
};

struct FrameLayout {
    bool physics = false;  // treatment and dress-up
    engine::Vec2 homePosition;
    int homeZ = 1;
    std::function<std::unique_ptr<engine::Scene>()> homeTarget;  // where home leads
    bool homeClosesGate = false;                                  // treatment, dress-up
    std::optional<engine::Vec2> forwardPosition;                  // activities only
    int forwardZ = 1;
    float forwardScale = 1.f;  // dress-up: 0, never enlarged
    engine::Vec2 soundPosition;
    std::string moreAppsNode;  // "apppromotionbtn" or "moreApps", found in the scene tree
    std::vector<FrameControl> controlOrder;
    bool controlsEndTouch = true;  // treatment: home, forward and more-apps let the touch go on
    std::vector<FrameEmitter> emitters;  // placed, added and stopped at creation
    std::string trailFile = "particles/moveParticle.plist";
    engine::Vec2 trailPosition{480.f, 320.f};
    int trailZ = 6;
    bool trailAfterControls = false;  // treatment, dress-up move the trail after the controls
};

class SceneFrame : public engine::Layer, public OfferSource {
public:
    // A timeline a damaged scene file left out is null: these then do nothing.
    static void play(engine::Timeline* timeline, const std::string& name, bool loop);
    static void hold(engine::Timeline* timeline, int frame);

    ~SceneFrame() override;

    // The per-scene object (a loadAd: the Music of this scene plus the interstitial).
    loadAd music;
    // While true the scene ignores touches (an overlay is up, or the scene leaves).
    bool sceneBusy = false;

    // Big-banner wait: busy until "BigBannerCross" is true, polling every 2 s; then
    // onBannerClosed() (which starts the opening sequence in the scenes that do so).
    void loadBigBanner();
    // More-apps wait: clears sceneBusy once "MoreAppClick" is true, polling every 2 s.
    void moreappCheck();

    // Completion of a screen capture (camera scenes).
    virtual void onScreenShot(bool succeeded, const std::string& path);

    engine::Sprite* homeButton() const { return home_; }
    engine::Sprite* forwardButton() const { return forward_; }
    engine::Node* moreAppsButton() const { return moreApps_; }
    engine::ParticleSystem* touchTrail() const { return trail_; }
    const std::vector<engine::ParticleSystem*>& frameEmitters() const { return emitters_; }
    // The success burst ("particles/DressUpEnd.plist"), if the scene has one.
    engine::ParticleSystem* successBurst() const;
    Snapshot* snapshot() const { return snapshot_.get(); }

    // The frame's overlays that cover the scene while they are up: the exit dialog, the
    // more-apps overlay and the photo. What is under them gets no touch.
    bool exitDialogShown() const;
    bool moreAppsOpen() const;
    bool photoShown() const;
    bool covered() const { return exitDialogShown() || moreAppsOpen() || photoShown(); }

    // What a child can act on now: while the photo is up its two buttons; otherwise what the
    // scene offers (its stage first), then the frame's buttons a finger could hit: home,
    // sound, forward, camera, more-apps. The overlays that cover the scene say their own.
    Offers offers() const override;

protected:
    explicit SceneFrame(FrameLayout layout);

    // Building, steps 3 to 7: free textures, accelerometer and touch listener, not busy,
    // the top shade "black.png".
    void buildFrame();
    // Step 9: home, forward, sound button, touch trail, emitters; the more-apps button is
    // looked up in `sceneTree` (the scene file's root).
    void createFrameControls(engine::Node* sceneTree);
    // The camera and photo overlay (wake-up, eating, dress-up).
    void createSnapshot(const SnapshotLayout& layout);
    // The hint hand ("hand-XS.png", z 5, hidden, jiggling). It is anchored at its fingertip:
    // placed at a point, the finger points at it and the hand stays beside it, off the thing.
    engine::Sprite* addHintHand();
    // Shows `hand` (made by addHintHand) with its finger on `hint.at`.
    static void pointHintHand(engine::Sprite* hand, HintPoint hint);
    // Entering, for the activities: the tree at z 0 (wake-up and eating pass it), the
    // interstitial, the big banner at z 31, the banner wait, the exit dialog at z 30.
    void enterFrame(std::unique_ptr<engine::Node> sceneTreeToAdd);
    // The pieces, for the selection screen, which enters in its own order.
    void addBigBanner();
    void addExitMenu();

    // What a began touch does after the frame's tests.
    enum class Routing {
        Ignore,     // gate closed or busy: do not claim
        NotHandled, // a control took it; the touch ends unclaimed
        Continue,   // go on with the scene's own tests
    };
    // Runs the pre-tests and the frame controls in the layout's order. `point` receives the
    // touch in the layer's space.
    Routing frameTouchBegan(const engine::Touch& touch, engine::Vec2& point);
    void frameTouchMoved(const engine::Touch& touch);
    void frameTouchEnded(const engine::Touch& touch);

    // The scene's handlers; the frame registers them on its listener.
    virtual bool onTouchBegan(engine::Touch& touch);
    virtual void onTouchMoved(engine::Touch& touch) { frameTouchMoved(touch); }
    virtual void onTouchEnded(engine::Touch& touch) { frameTouchEnded(touch); }

    // The scene's own offers, before the frame's buttons (the stage's things, the houses).
    virtual Offers sceneOffers() const { return {}; }

    // Called when the banner wait passes.
    virtual void onBannerClosed() {}
    // Called when the exit dialog opens over the scene: a thing being carried goes back to
    // where it was taken from, so that nothing is dropped or worn under the dialog.
    virtual void onCovered() {}
    // Opens the scene-touch gate, unless the exit dialog is up: it opens the gate itself
    // when it goes, so a step that ends under it leaves the scene as it was.
    void reopenSceneTouch();
    // The level-up menu of activity `activityNumber` over the scene (home and forward at
    // scale 0, the sound button hidden); if the more-apps overlay is open, once it is closed.
    void showLevelUp(int activityNumber);
    // The forward control (scene Parts); the default stays and logs.
    virtual void goForward();
    // Leaves through home: listeners removed, effects stopped, the fade to the home target.
    void goHome();
    void openMoreApps();

    const FrameLayout& layout() const { return layout_; }


private:
    FrameLayout layout_;
    engine::Sprite* home_ = nullptr;
    engine::Sprite* forward_ = nullptr;
    engine::Node* moreApps_ = nullptr;
    engine::ParticleSystem* trail_ = nullptr;
    std::vector<engine::ParticleSystem*> emitters_;
    std::unique_ptr<Snapshot> snapshot_;
    exitMenu* exitDialog_ = nullptr;
    GamePlay* moreAppsOverlay_ = nullptr;  // the last one opened
};

}  // namespace game
