/*
 * Forwards start, progress and cancel to the inner action, bending the progress on the way. An
 * endless inner action has no progress to bend, so step() and isDone() then bypass the base class
 * and go straight to it.
 */
#include "engine/actions/EaseAction.h"

namespace engine {

EaseAction::EaseAction(std::unique_ptr<ActionInterval> inner, EaseKind kind, float period)
    : ActionInterval(inner ? inner->getDuration() : 0.0),
      inner_(std::move(inner)),
      kind_(kind),
      period_(period),
      passThrough_(inner_ && inner_->getDuration() < 0.0) {}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

double EaseAction::step(double dt) {
    if (passThrough_) return cancelled_ ? 0.0 : inner_->step(dt);
    return ActionInterval::step(dt);
}

bool EaseAction::isDone() const { return passThrough_ ? inner_->isDone() : done_; }

void EaseAction::update(float progress) {
    // A null inner action leaves a zero-length action that changes nothing.
    if (!inner_ || cancelled_) return;
    const float eased =
        kind_ == EaseKind::ElasticInOut ? easeElasticInOut(progress, period_) : ease(kind_, progress);
    inner_->update(eased);
}

void EaseAction::cancel() {
    ActionInterval::cancel();
    if (inner_) inner_->cancel();
}

double EaseAction::getDuration() const { return passThrough_ ? -1.0 : duration_; }

std::unique_ptr<Action> EaseAction::clone() const {
    std::unique_ptr<ActionInterval> copy;
    if (inner_) {
        std::unique_ptr<Action> c = inner_->clone();
        // Ownership moves to copy only if the clone is an interval; otherwise c destroys it. The
        // result is a plain EaseAction even for a subclass, with kind and period carrying the
        // curve.
        if (auto* interval = dynamic_cast<ActionInterval*>(c.get())) {
            c.release();
            copy.reset(interval);
        }
    }
    return std::make_unique<EaseAction>(std::move(copy), kind_, period_);
}

}  // namespace engine
