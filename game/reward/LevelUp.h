#pragma once
// The reward overlay over a finished activity: the "levelUpMenu.csb" panel, its reward
// animation, hearts and stars, then home (selection screen), replay (the same activity) and
// next (the following one). Touches are ignored until the reward sequence has run; after
// that every touch clicks, and no touch is ever claimed, so the scene below hears it too.
// The buttons' scenes come from SceneTargets.

#include <memory>
#include "game/toolkit/Offer.h"

#include "engine/base/Handle.h"
#include "engine/nodes/Scene.h"
#include "game/frame/Music.h"

namespace engine {
class Menu;
class ParticleSystem;
class Timeline;
struct Touch;
}  // namespace engine

namespace game {

class LevelUp : public engine::Layer, public OfferSource {
public:
    // `menu` (optional) is disabled and hidden; `hostLayer` is the activity's layer, which
    // adds the overlay (z-order 5). `activityNumber`: 1 wake-up, 2 treatment, 3 eating,
    // 4 dress-up. Never nullptr.
    static std::unique_ptr<LevelUp> createLevelUp(engine::Menu* menu, engine::Layer* hostLayer, int activityNumber);
    bool init(engine::Menu* menu, engine::Layer* hostLayer, int activityNumber);

    // The reward sequence: sparkles and "ToyRewardGiven" at once, hearts at 0.33 s and
    // 0.48 s, at 1.48 s the star burst, the congratulation, "TextAni" looping and live buttons.
    void showLevel();
    // Fades to activity n (1..4); any other number, or an activity with no registered scene,
    // does nothing.
    void runSceneNumber(int n);

    int getActivityNumber() const { return activityNumber_; }
    bool isMenuReady() const { return menuReady_; }
    engine::Layer* getHostLayer() const { return hostLayer_; }
    engine::Timeline* getTimeline() const { return timeline_; }

    const char* typeName() const override { return "LevelUp"; }

    // It covers its activity from the moment it is shown; its buttons once they are live.
    Offers offers() const override;
    bool covering() const override { return true; }

private:
    bool onTouchBegan(engine::Touch& touch);

    Music music_;
    int activityNumber_ = 0;
    bool menuReady_ = false;
    engine::Layer* hostLayer_ = nullptr;  // not owned
    engine::Node* root_ = nullptr;        // the panel's tree, a child of this layer
    engine::Handle<engine::Timeline> timeline_;
    engine::Node* home_ = nullptr;
    engine::Node* replay_ = nullptr;
    engine::Node* next_ = nullptr;
    engine::ParticleSystem* heart0_ = nullptr;
    engine::ParticleSystem* heart1_ = nullptr;
    engine::ParticleSystem* star_ = nullptr;
};

}  // namespace game
