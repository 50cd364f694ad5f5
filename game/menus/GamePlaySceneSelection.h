#pragma once
// The screen between the main menu and the four activities: a meadow with four houses, two
// butterflies, a bird, the more-apps button, home and the sound button. A house opens its
// activity, home goes back to the main menu; both scenes come from SceneTargets. The houses
// listen from 0.5 s after the fade-in, and only once the big banner has been closed.

#include <array>
#include <memory>
#include <vector>

#include "engine/nodes/Scene.h"
#include "game/frame/SceneFrame.h"

namespace engine {
class Timeline;
}

namespace game {

class GamePlaySceneSelection : public SceneFrame {
public:
    static constexpr const char* kFile = "selection.csb";
    // House n opens activity n of the order ("activities.json"): one house per activity, the
    // scene file's "house" + n.
    int houseCount() const { return static_cast<int>(houses.size()); }
    // The open houses, in order.
    Offers sceneOffers() const override;

    // The selection row of the frame's per-scene table.
    static FrameLayout frameLayout();

    GamePlaySceneSelection();

    // A new layer, built; never nullptr.
    static std::unique_ptr<GamePlaySceneSelection> create();
    // The layer on a new plain scene.
    static std::unique_ptr<engine::Scene> createScene();
    bool init();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // The two timelines of "selection.csb" running on the root ("ButtonAni", "BirdAni");
    // nullptr once they were stopped.
    engine::Timeline* buttonTimeline() const;
    engine::Timeline* birdTimeline() const;

    const char* typeName() const override { return "GamePlaySceneSelection"; }

    engine::Node* sceneRoot = nullptr;  // the tree of "selection.csb", at z 0
    std::vector<engine::Node*> houses;
    std::vector<bool> houseOpen;  // a house reacts only while its flag is set
    std::array<engine::Node*, 2> butterflies{};

protected:
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void openHouses();
    // Leaves for house n's activity; false (and one log line per house) when that activity
    // has no scene yet, in which case the screen stays as it is.
    bool enterHouse(int n);

    bool entered_ = false;
    std::vector<bool> missingReported_;
};

}  // namespace game
