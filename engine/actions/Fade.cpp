/*
 * Blends from the opacity read at the start to the end value, doing nothing without a target.
 */
#include "engine/actions/Fade.h"

#include "engine/actions/Lerp.h"

namespace engine {

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (target_) target_->setOpacity(detail::lerpChannel(start_, end_, progress));
}

}  // namespace engine
