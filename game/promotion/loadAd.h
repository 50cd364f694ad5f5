#pragma once
// The per-scene object (names: docs/game.md) of the splash, the selection screen and the activities: their Music,
// plus the short "loading" screen with a progress bar put over the scene when it is entered.
// It asks the host to load advertisement 2 and, "show" + 1 seconds later, to show it.

#include <memory>

#include "engine/base/Handle.h"
#include "game/frame/Music.h"

namespace engine {
class Menu;
class Node;
class ProgressBar;
class Sprite;
}  // namespace engine

namespace game {

// Trackable: the loading screen's last step reaches it through a handle.
class loadAd : public Music, public engine::Trackable {
public:
    loadAd();
    ~loadAd() override;

    // Puts the loading screen over `layer` (at z 33) and starts its timeline: with the
    // defaults the bar fills from 1 s to 2 s, advertisement 2 is shown at 2 s and the screen
    // leaves at 2.2 s. `menu` (may be null) is disabled meanwhile and enabled again if it is still there.
    void loadInterAd(engine::Node* layer, engine::Menu* menu);

    // Observers, valid while the host layer lives; null before loadInterAd and once the
    // loading screen has gone.
    engine::Node* hostLayer = nullptr;
    engine::Menu* hostMenu = nullptr;
    engine::Sprite* loadingPicture = nullptr;
    engine::Sprite* strip = nullptr;
    engine::ProgressBar* progressBar = nullptr;

private:
    void screenRemoved(engine::Sprite* picture);
};

}  // namespace game
