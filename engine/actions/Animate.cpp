#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"

namespace engine {

Animate::Animate(Animation animation)
    : ActionInterval(std::max(0.0, animation.getDuration())), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shown_ = -1;
}

void Animate::update(float progress) {
    const std::size_t count = animation_.frames.size();
    if (!sprite_ || count == 0 || animation_.loops == 0) return;
    const double total = double(count) * animation_.loops;
    // A frame starts when its time is reached; the small margin absorbs float progress
    // landing a hair before a frame boundary.
    double slot = std::floor(std::clamp(double(progress), 0.0, 1.0) * total + 1e-3);
    slot = std::min(slot, total - 1.0);
    const long index = static_cast<long>(std::fmod(slot, double(count)));
    if (index == shown_) return;
    shown_ = index;
    sprite_->setTexture(animation_.frames[static_cast<std::size_t>(index)]);
}

}  // namespace engine
