#pragma once
// Plays a frame animation on a sprite: each frame replaces the sprite's picture (keeping its
// content size); after the last frame the sprite keeps it. A target that is not a sprite, or
// an empty animation, shows nothing (an empty one ends after its zero length).

#include <cstddef>
#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    explicit Animate(Animation animation);
    static std::unique_ptr<Animate> create(Animation animation) {
        return std::make_unique<Animate>(std::move(animation));
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::unique_ptr<Action> clone() const override { return create(animation_); }

    const Animation& getAnimation() const { return animation_; }
    // Index of the frame shown last, or -1 before the first.
    long getCurrentFrameIndex() const { return shown_; }

private:
    Animation animation_;
    Sprite* sprite_ = nullptr;
    long shown_ = -1;
};

}  // namespace engine
