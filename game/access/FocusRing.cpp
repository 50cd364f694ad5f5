#include "game/access/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace game {

using namespace engine;

namespace {
constexpr float kOnTop = 1000.f;      // above every overlay (the grown-ups' gate is at 100)
constexpr float kMargin = 18.f;       // the ring stands this far outside the thing's box
constexpr float kArrowGap = 16.f;
constexpr float kBob = 10.f;          // the arrow bobs this far towards the thing and back
constexpr float kRingPicture = 256.f;  // "ui/focus-ring.png"
constexpr float kArrowWidth = 128.f;   // "ui/focus-arrow.png", pointing down
constexpr float kArrowLength = 150.f;

bool onScreen(const Rect& r) {
    const Size screen = Director::kDesignSize;
    return r.minX() >= 0.f && r.minY() >= 0.f && r.maxX() <= screen.width && r.maxY() <= screen.height;
}
}  // namespace

std::optional<FocusRing::ArrowPlace> FocusRing::placeArrow(Rect box, const std::vector<Rect>& keepClear) {
    const Size screen = Director::kDesignSize;
    const Vec2 c = box.center();
    const float away = kMargin + kArrowGap;
    const float half = kArrowWidth / 2;
    // Along the side it stands on, the arrow slides to stay on the screen.
    const float x = std::clamp(c.x, half, screen.width - half);
    const float y = std::clamp(c.y, half, screen.height - half);
    auto above = [&] {
        const Vec2 tip{x, box.maxY() + away};
        return ArrowPlace{tip, 0.f, {tip.x - half, tip.y, kArrowWidth, kArrowLength + kBob}};
    };
    auto below = [&] {
        const Vec2 tip{x, box.minY() - away};
        return ArrowPlace{tip, 180.f, {tip.x - half, tip.y - kArrowLength - kBob, kArrowWidth, kArrowLength + kBob}};
    };
    auto right = [&] {
        const Vec2 tip{box.maxX() + away, y};
        return ArrowPlace{tip, 90.f, {tip.x, tip.y - half, kArrowLength + kBob, kArrowWidth}};
    };
    auto left = [&] {
        const Vec2 tip{box.minX() - away, y};
        return ArrowPlace{tip, -90.f, {tip.x - kArrowLength - kBob, tip.y - half, kArrowLength + kBob, kArrowWidth}};
    };
    // Above first; then from the side towards the middle of the screen, the other side, below.
    const bool rightHalf = c.x > screen.width / 2;
    const ArrowPlace places[] = {above(), rightHalf ? left() : right(), rightHalf ? right() : left(), below()};
    for (const ArrowPlace& p : places) {
        if (!onScreen(p.covers)) continue;
        bool clear = true;
        for (const Rect& r : keepClear) clear = clear && !r.intersectsRect(p.covers);
        if (clear) return p;
    }
    // Packed in (a keypad): an arrow over a neighbour would point the child to it; the ring
    // alone says it.
    return std::nullopt;
}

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

void FocusRing::show(Node* scene, const Node* thing, const std::vector<Rect>& keepClear) {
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
    // The arrow's tip is its anchor; it bobs from there towards the thing's side and back.
    arrow->stopAllActions();
    const std::optional<ArrowPlace> at = placeArrow(box, keepClear);
    if (!at) {
        arrow->setVisible(false);
        return;
    }
    const ArrowPlace& place = *at;
    const float r = place.rotation * 3.14159265f / 180.f;
    const Vec2 back{std::sin(r) * kBob, std::cos(r) * kBob};  // from the tip along its body
    arrow->setRotation(place.rotation);
    arrow->setPosition(place.tip);
    arrow->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.4, back), MoveBy::create(0.4, Vec2{-back.x, -back.y}))));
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
