/*
 * Turns a node relative to its live angle, so turns that others make between two updates are kept.
 */
#include "engine/actions/Rotate.h"

namespace engine {

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    lastSet_ = target->getRotation();
    start_ = lastSet_;
}

void RotateBy::update(float progress) {
    if (!target_) return;
    // With start_ 10 and lastSet_ 40, a node found at 45 was turned by 5 elsewhere, so start_
    // becomes 15.
    start_ += double(target_->getRotation()) - lastSet_;
    lastSet_ = static_cast<float>(start_ + double(delta_) * progress);
    target_->setRotation(lastSet_);
}

}  // namespace engine
