/*
 * Runs an inner action again and again, restarting it on the same target each time it ends. Repeat
 * can be driven in two ways that share completed_: step() feeds it time and passes the unused rest
 * on, while update() maps an overall progress to a run and a position within it. RepeatForever has
 * only the time-driven way and never finishes by itself. Caps on runs per step keep very short
 * inner actions from looping endlessly.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Inner actions shorter than this cannot be trusted to consume time, so runs are capped.
bool isZeroLength(const Action* a) {
    if (!a) return true;
    const double d = a->getDuration();
    // A negative duration means endless, so it does not count as zero length.
    return d >= 0.0 && d <= ActionInterval::kTimeEpsilon;
}
// A safety net for tiny but non-zero inner actions.
constexpr unsigned kMaxRunsPerStep = 10000;
}  // namespace

// --- Repeat ---------------------------------------------------------------------------

Repeat::Repeat(std::unique_ptr<Action> inner, unsigned times)
    : ActionInterval(inner && inner->getDuration() > 0.0 ? inner->getDuration() * times : 0.0),
      inner_(std::move(inner)),
      innerInterval_(dynamic_cast<ActionInterval*>(inner_.get())),
      zeroLength_(isZeroLength(inner_.get())),
      times_(inner_ ? times : 0) {}

double Repeat::getDuration() const {
    if (inner_ && inner_->getDuration() < 0.0 && times_ > 0) return -1.0;
    return duration_;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (inner_) inner_->startWithTarget(target);
}

double Repeat::step(double dt) {
    if (done_ || cancelled_) return 0.0;
    // A null inner action has times_ set to 0, so this return also protects the inner_ calls
    // below.
    if (completed_ >= times_) {
        done_ = true;
        return dt;
    }
    const unsigned cap = zeroLength_ ? kMaxZeroRunsPerStep : kMaxRunsPerStep;
    unsigned runs = 0;
    double left = inner_->step(dt);
    while (!cancelled_ && inner_->isDone()) {
        if (++completed_ >= times_) {
            done_ = true;
            // Three runs of 0.4 s given 1.5 s use 1.2 s; the remaining 0.3 s goes back to the
            // caller.
            return left;
        }
        inner_->startWithTarget(target_);
        // The inner action is already restarted, so the next step carries on from here; the time
        // left over is dropped.
        if (++runs >= cap) break;
        left = inner_->step(left);
    }
    return 0.0;
}

void Repeat::update(float progress) {
    if (!innerInterval_ || times_ == 0 || cancelled_) return;
    const double runs = double(progress) * times_;
    const double whole = std::floor(runs);
    // With 4 runs, progress 0.625 gives 2.5: index 2, local 0.5. Progress 1 gives 4, held to index
    // 3 with local 1, so the last run ends instead of a fifth starting.
    unsigned index = whole <= 0.0 ? 0u : static_cast<unsigned>(std::min(whole, double(times_ - 1)));
    double local = runs - index;
    const unsigned cap = zeroLength_ ? kMaxZeroRunsPerStep : kMaxRunsPerStep;
    if (index > completed_ && index - completed_ > cap) {
        index = completed_ + cap;
        local = 1.0;
    }
    // Finish the run in progress and restart for each run passed (never back: a run that
    // has been left is over).
    while (completed_ < index) {
        innerInterval_->update(1.f);
        // Finishing a run can cancel this action, which must then not restart the inner one.
        if (cancelled_) return;
        ++completed_;
        innerInterval_->startWithTarget(target_);
    }
    // Easing can move progress backwards; the current run is then held at its start.
    if (index < completed_) local = 0.0;
    innerInterval_->update(progress == 1.f ? 1.f : static_cast<float>(local));
}

void Repeat::cancel() {
    ActionInterval::cancel();
    if (inner_) inner_->cancel();
}

std::unique_ptr<Action> Repeat::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, times_);
}

// --- RepeatForever --------------------------------------------------------------------

RepeatForever::RepeatForever(std::unique_ptr<Action> inner)
    : inner_(std::move(inner)), zeroLength_(isZeroLength(inner_.get())) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    completed_ = 0;
    if (inner_) inner_->startWithTarget(target);
}

double RepeatForever::step(double dt) {
    if (!inner_ || cancelled_) return 0.0;
    // A zero-length inner action runs once per step, as it would otherwise repeat without using
    // any time.
    const unsigned cap = zeroLength_ ? 1u : kMaxRunsPerStep;
    unsigned runs = 0;
    double left = inner_->step(dt);
    while (!cancelled_ && inner_->isDone()) {
        ++completed_;
        inner_->startWithTarget(target_);
        if (++runs >= cap) break;
        left = inner_->step(left);
    }
    return 0.0;
}

void RepeatForever::cancel() {
    Action::cancel();
    if (inner_) inner_->cancel();
}

std::unique_ptr<Action> RepeatForever::clone() const {
    // The clone is built from a clone of the inner action, so the two share no running state.
    return create(inner_ ? inner_->clone() : nullptr);
}

}  // namespace engine
