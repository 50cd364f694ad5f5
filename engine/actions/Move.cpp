#include "engine/actions/Move.h"

namespace engine {

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveTo::update(float progress) {
    if (!target_) return;
    if (progress == 1.f) {
        target_->setPosition(end_);
        return;
    }
    const double p = progress;
    target_->setPosition(static_cast<float>(start_.x + (double(end_.x) - start_.x) * p),
                         static_cast<float>(start_.y + (double(end_.y) - start_.y) * p));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    lastSet_ = target->getPosition();
    startX_ = lastSet_.x;
    startY_ = lastSet_.y;
}

void MoveBy::update(float progress) {
    if (!target_) return;
    const Vec2 now = target_->getPosition();
    // Take over what others did since our last update.
    startX_ += double(now.x) - lastSet_.x;
    startY_ += double(now.y) - lastSet_.y;
    const double p = progress;
    lastSet_ = {static_cast<float>(startX_ + delta_.x * p), static_cast<float>(startY_ + delta_.y * p)};
    target_->setPosition(lastSet_);
}

}  // namespace engine
