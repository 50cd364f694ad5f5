/*
 * Guards execute() with a flag, so repeated updates at full progress act once per start.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    executed_ = false;
}

void ActionInstant::update(float progress) {
    if (executed_ || progress < 1.f || cancelled_) return;
    executed_ = true;
    execute();
}

}  // namespace engine
