/*
 * Lays a panel over the corner that claims every touch beginning on it, and passes taps on to the
 * subclass until it closes.
 */
#include "game/grownups/CornerPanel.h"

#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "game/grownups/CornerWidgets.h"

namespace game {

using namespace engine;

bool CornerPanel::initPanel() {
    auto touch = std::make_unique<EventListenerTouchOneByOne>();
    touch->swallowTouches = true;
    touch->onTouchBegan = [this](Touch& t) {
        // A touch that begins while closing is still claimed but no longer acted on.
        if (!closing_) tapped(convertToNodeSpace(t.getLocation()));
        return true;
    };
    Engine::get().events().addEventListenerWithSceneGraphPriority(std::move(touch), this);
    corner::addDim(this, kDimOpacity);
    return true;
}

void CornerPanel::close() {
    // A repeated close ends here, so the sound and onClosed come once.
    if (closing_) return;
    closing_ = true;
    music.playEffect("sounds/selection.mp3");
    removeFromParent();
    if (auto closed = std::move(onClosed)) closed();
}

}  // namespace game
