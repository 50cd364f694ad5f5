#pragma once
// The full-screen banner of one of the maker's other games that the selection screen and
// every activity put over themselves on entry (z 31). Its cross closes it and sets
// "BigBannerCross", which the scene waits for; its picture opens the game's link, but only
// when the feed's pictures were on disk when the banner was made. It never swallows touches.

#include <memory>
#include "game/toolkit/Offer.h"

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "game/frame/Music.h"

namespace game {

class BigBannerPromotion : public engine::Layer, public OfferSource {
public:
    static constexpr const char* kFile = "promotion/BigBannerland.csb";

    BigBannerPromotion();

    // A new overlay layer; the two numbers are ignored.
    static std::unique_ptr<BigBannerPromotion> scene(int, int);
    static std::unique_ptr<BigBannerPromotion> create();
    // The overlay on a scene of its own.
    static std::unique_ptr<engine::Scene> createScene();
    bool init();

    void onTouchBegan(const engine::Touch& touch);
    void onTouchMovedOrEnded(const engine::Touch& touch);

    // Until its cross is tapped: the cross, and the picture where it opens its game's link.
    Offers offers() const override;
    bool covering() const override { return !closed; }

    Music music;
    bool closed = false;  // its cross was tapped
    engine::Node* bannerRoot = nullptr;
    engine::Node* cross = nullptr;
    engine::Node* picture = nullptr;  // "white"
    bool bannerReady = false;         // "downloadBigBanner" at creation
    engine::Vec2 lastTouch;           // in the banner root's space
};

}  // namespace game
