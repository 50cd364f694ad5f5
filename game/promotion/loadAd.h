#pragma once
// The per-scene object of the splash, the selection screen and the activities: their Music,
// plus the short "loading" screen with a progress bar put over the scene when it is entered.
// It asks the host to load advertisement 2 and, "show" + 1 seconds later, to show it.

#include <memory>

#include "game/frame/Music.h"

namespace engine {
class Menu;
class Node;
class ProgressBar;
class Sprite;
}  // namespace engine

namespace game {

class loadAd : public Music {
public:
    loadAd();
    ~loadAd() override;

    // Puts the loading screen over `layer` (at z 33) and starts its timeline: with the
    // defaults the bar fills from 1 s to 2 s, advertisement 2 is shown at 2 s and the screen
    // leaves at 2.2 s. `menu` (may be null) is disabled meanwhile; it must outlive the screen.
    void loadInterAd(engine::Node* layer, engine::Menu* menu);

    // Observers; null before loadInterAd and once the loading screen has gone.
    engine::Node* hostLayer = nullptr;
    engine::Menu* hostMenu = nullptr;
    engine::Sprite* loadingPicture = nullptr;
    engine::Sprite* strip = nullptr;
    engine::ProgressBar* progressBar = nullptr;

private:
    void screenRemoved(engine::Sprite* picture);

    // The timeline's steps outlive nothing they do not check: they hold this weakly.
    std::shared_ptr<loadAd*> self_;
};

}  // namespace game
