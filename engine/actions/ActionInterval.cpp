/*
 * Sums time steps into progress for update() and returns the time past the end.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

double ActionInterval::step(double dt) {
    if (done_ || cancelled_) return 0.0;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        done_ = true;
        update(1.f);
        return std::max(0.0, elapsed_ - duration_);
    }
    // A zero duration has already finished above, so this cannot divide by zero.
    update(static_cast<float>(elapsed_ / duration_));
    return 0.0;
}

}  // namespace engine
