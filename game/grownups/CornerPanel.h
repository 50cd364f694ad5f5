#pragma once
// A panel over the grown-ups' corner (a photo, the privacy policy, the question before
// forgetting everything): a darkened backdrop, and every touch kept while it shows, so the
// corner below hears none. Back (Escape) closes the top panel; the corner routes it.

#include <functional>
#include <memory>

#include "engine/nodes/Scene.h"
#include "game/frame/Music.h"
#include "game/toolkit/Offer.h"

namespace engine {
struct Touch;
}

namespace game {

class CornerPanel : public engine::Layer, public OfferSource {
public:
    static constexpr std::uint8_t kDimOpacity = 120;

    // Called once when the panel goes, by its own button or by Back.
    std::function<void()> onClosed;

    virtual void close();
    bool isClosing() const { return closing_; }
    bool covering() const override { return !closing_; }

    Music music;

protected:
    // Registers the listener and puts the backdrop in; subclasses add their content after.
    bool initPanel();
    // A touch began at `point` (in the panel's space, the design area's).
    virtual void tapped(engine::Vec2 point) = 0;

private:
    bool closing_ = false;
};

}  // namespace game
