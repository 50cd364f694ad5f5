#pragma once
// The first scene of every run: the loading animation of "promotion/loadingSc.csb" for 3.5 s,
// then the fade to the main menu. Building it writes the promotion settings back to their
// start values and closes the scene-touch gate; leaving opens it again, so a gate left
// closed by an earlier run is open when the main menu shows. No touches, sound or buttons.

#include <memory>

#include "engine/base/Handle.h"
#include "engine/nodes/Scene.h"
#include "game/promotion/loadAd.h"

namespace engine {
class Timeline;
}

namespace game {

class Splash : public engine::Layer {
public:
    static constexpr const char* kLoadingFile = "promotion/loadingSc.csb";
    static constexpr double kEmptyAt = 3.0;  // seconds after building
    static constexpr double kLeaveAt = 3.5;

    Splash();

    static std::unique_ptr<Splash> create();
    // A plain scene holding one splash layer.
    static std::unique_ptr<engine::Scene> createScene();
    bool init();

    loadAd music;
    engine::Node* loadingTree = nullptr;          // the tree of loadingSc.csb, z 20
    engine::Handle<engine::Timeline> loadingTimeline;  // runs on loadingTree; dies with it

private:
    void resetPromotionSettings();
    void leave();
};

}  // namespace game
