#include "game/access/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace game {

using namespace engine;

namespace {
constexpr float kOnTop = 100.f;       // above the frame's overlays (the exit dialog is at 10)
constexpr float kMargin = 18.f;       // the ring stands this far outside the thing's box
constexpr float kArrowGap = 16.f;
constexpr float kRingPicture = 256.f;  // "ui/focus-ring.png"
}  // namespace

Rect FocusRing::screenBox(const Node* node) {
    const Rect box = node->getBoundingBox();
    const Node* parent = node->getParent();
    if (!parent) return box;
    const Vec2 a = parent->convertToWorldSpace(box.origin);
    const Vec2 b = parent->convertToWorldSpace(box.origin + Vec2{box.size.width, box.size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void FocusRing::make(Node* scene) {
    auto ring = Sprite::create("ui/focus-ring.png");
    ring->setName("focusRing");
    ring->setGlobalZOrder(kOnTop);
    ring->runAction(RepeatForever::create(
        Sequence::create(FadeTo::create(0.6, 170), FadeTo::create(0.6, 255))));
    auto arrow = Sprite::create("ui/focus-arrow.png");
    arrow->setName("focusArrow");
    arrow->setGlobalZOrder(kOnTop);
    arrow->setAnchorPoint({0.5f, 0.f});
    arrow->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.4, {0.f, 10.f}), MoveBy::create(0.4, {0.f, -10.f}))));
    ring_ = scene->addChild(std::move(ring), 1000);
    arrow_ = scene->addChild(std::move(arrow), 1000);
    scene_ = scene;
}

void FocusRing::show(Node* scene, const Node* thing) {
    if (!scene || !thing) return hide();
    if (scene_.get() != scene || !ring_.get() || !arrow_.get()) make(scene);
    Sprite* ring = ring_.get();
    Sprite* arrow = arrow_.get();
    const Rect box = screenBox(thing);
    if (ring->isVisible() && thing == last_ && box == lastBox_) return;  // the bobbing goes on
    last_ = thing;
    lastBox_ = box;
    const Vec2 centre = box.center();
    ring->setPosition(centre);
    ring->setScaleX((box.size.width + 2 * kMargin) / kRingPicture);
    ring->setScaleY((box.size.height + 2 * kMargin) / kRingPicture);
    ring->setVisible(true);
    // The arrow points down at the thing from above; near the top of the screen it stands
    // below and points up. Its bobbing moves it from where it is put.
    const bool below = box.maxY() + kMargin + kArrowGap + arrow->getContentSize().height > 640.f;
    arrow->stopAllActions();
    arrow->setRotation(below ? 180.f : 0.f);
    arrow->setPosition({centre.x, below ? box.minY() - kMargin - kArrowGap : box.maxY() + kMargin + kArrowGap});
    arrow->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.4, {0.f, below ? -10.f : 10.f}),
                                                             MoveBy::create(0.4, {0.f, below ? 10.f : -10.f}))));
    arrow->setVisible(true);
}

void FocusRing::hide() {
    if (Sprite* ring = ring_.get()) ring->setVisible(false);
    if (Sprite* arrow = arrow_.get()) arrow->setVisible(false);
}

bool FocusRing::shown() const {
    const Sprite* ring = ring_.get();
    return ring && ring->isVisible();
}

}  // namespace game
