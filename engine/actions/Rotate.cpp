#include "engine/actions/Rotate.h"

namespace engine {

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}

void RotateTo::update(float progress) {
    if (!target_) return;
    if (progress == 1.f) {
        target_->setRotation(end_);
        return;
    }
    target_->setRotation(static_cast<float>(start_ + (double(end_) - start_) * progress));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    lastSet_ = target->getRotation();
    start_ = lastSet_;
}

void RotateBy::update(float progress) {
    if (!target_) return;
    start_ += double(target_->getRotation()) - lastSet_;
    lastSet_ = static_cast<float>(start_ + double(delta_) * progress);
    target_->setRotation(lastSet_);
}

}  // namespace engine
