/*
 * Looks for PercentageTarget on the node at the start; the cast gives null for other nodes, which
 * disables both methods.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/actions/Lerp.h"
#include "engine/actions/PercentageTarget.h"

namespace engine {

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    bar_ = dynamic_cast<PercentageTarget*>(target);
    if (bar_) start_ = bar_->getPercentage();
}

void ProgressTo::update(float progress) {
    if (bar_) bar_->setPercentage(detail::lerp(start_, end_, progress));
}

}  // namespace engine
