/*
 * Blends each colour channel on its own from the node's colour at the start to the end colour;
 * without a target nothing is set.
 */
#include "engine/actions/Tint.h"

#include "engine/actions/Lerp.h"

namespace engine {

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getColor();
}

void TintTo::update(float progress) {
    if (!target_) return;
    using detail::lerpChannel;
    target_->setColor({lerpChannel(start_.r, end_.r, progress), lerpChannel(start_.g, end_.g, progress),
                       lerpChannel(start_.b, end_.b, progress)});
}

}  // namespace engine
