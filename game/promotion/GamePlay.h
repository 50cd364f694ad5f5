#pragma once
// The more-games overlay (names: docs/game.md): up to eleven pictures of the maker's other games on two pages
// ("showScreen", "nextScreen"), next and back buttons and a close cross. Closing it sets
// "MoreAppClick", which the opener polls. Pictures open their game's link only when the
// feed's pictures were on disk when the overlay was made. While it is open it covers the
// scene: no touch reaches what is under it.

#include <array>
#include "game/toolkit/Offer.h"
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "game/frame/Music.h"

namespace game {

class GamePlay : public engine::Layer, public OfferSource {
public:
    static constexpr const char* kFile = "promotion/moreappPromotionland.csb";
    static constexpr int kPictures = 11;

    GamePlay();

    // A new overlay layer; the two numbers are ignored.
    static std::unique_ptr<GamePlay> scene(int, int);
    static std::unique_ptr<GamePlay> create();
    // The overlay on a scene of its own.
    static std::unique_ptr<engine::Scene> createScene();
    bool init();

    void onTouchBegan(const engine::Touch& touch);
    void onTouchMovedOrEnded(const engine::Touch& touch);

    // While open: the pictures of the page shown (each a link out), next, back, the cross.
    Offers offers() const override;
    bool covering() const override { return open; }

    Music music;  // the scene-touch gate
    engine::Node* overlayRoot = nullptr;
    engine::Node* closeButton = nullptr;  // "crossbtn"
    engine::Node* nextButton = nullptr;   // "nextbtn"
    engine::Node* backButton = nullptr;   // "backbtn"
    std::array<engine::Node*, kPictures> pictures{};  // "exitAd_0".."exitAd_10"
    bool appsReady = false;  // "downloadmoreapps" at creation
    bool open = true;        // until its cross closes it
    engine::Vec2 lastTouch;  // in the root's space
};

}  // namespace game
