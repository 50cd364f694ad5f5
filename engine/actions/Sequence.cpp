/*
 * Plays actions back to back, driven in one of two ways. step() gives time to the current action
 * and passes what is left over to the next; update() seeks to a progress of the whole chain and
 * can also go backwards. Both move current_ and rely on the started flags, which startWithTarget()
 * resets for a new run. An inner action may cancel the chain while it runs, so cancelled_ is read
 * again before moving on to another step.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

namespace {
// Null entries and negative (endless) durations add nothing: 2, -1 and 3 sum to 5.
double sumDurations(const std::vector<std::unique_ptr<Action>>& actions) {
    double sum = 0.0;
    for (const auto& a : actions) {
        const double d = a ? a->getDuration() : 0.0;
        if (d > 0.0) sum += d;
    }
    return sum;
}
}  // namespace

// The base is initialised first, while the list is still whole. Null entries are dropped, so each
// Step holds an action; lengths 2, 0 and 3 get the begin times 0, 2 and 2.
Sequence::Sequence(std::vector<std::unique_ptr<Action>> actions)
    : ActionInterval(sumDurations(actions)) {
    double begin = 0.0;
    for (auto& a : actions) {
        if (!a) continue;
        if (a->getDuration() < 0.0) endless_ = true;
        const double length = std::max(0.0, a->getDuration());
        // Taken before the move below, which empties `a`; the object itself stays where it is, so
        // the pointer remains valid.
        auto* interval = dynamic_cast<ActionInterval*>(a.get());
        actions_.push_back(Step{std::move(a), interval, begin, length});
        begin += length;
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    for (auto& s : actions_) s.started = false;
}

void Sequence::begin(Step& s) {
    if (s.started) return;
    s.started = true;
    s.action->startWithTarget(target_);
}

double Sequence::step(double dt) {
    if (done_ || cancelled_) return 0.0;
    while (current_ < actions_.size()) {
        Step& s = actions_[current_];
        begin(s);
        const double left = s.action->step(dt);
        if (cancelled_) return 0.0;
        if (!s.action->isDone()) return 0.0;
        dt = left;
        ++current_;
    }
    done_ = true;
    return dt;
}

// With lengths 1, 0 and 2, time 1 gives index 2. At or past the end the last step is returned. The
// list must not be empty, or size() - 1 would wrap.
std::size_t Sequence::locate(double time) const {
    // The first step that has not ended by `time`; zero-length steps at `time` count as passed.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].begin + actions_[i].length > time) return i;
    return actions_.size() - 1;
}

void Sequence::update(float progress) {
    if (actions_.empty() || cancelled_) return;
    const double time = double(progress) * duration_;
    const std::size_t target = locate(time);
    while (current_ < target) {
        Step& s = actions_[current_];
        begin(s);
        // A step jumped over completely is still started and brought to its end, so later steps
        // build on its result.
        if (s.interval) s.interval->update(1.f);
        if (cancelled_) return;
        ++current_;
    }
    // Rewinding leaves `started` set, so going forward again neither reads a new start state nor
    // repeats a callback.
    while (current_ > target) {
        Step& s = actions_[current_];
        if (s.started && s.interval) s.interval->update(0.f);
        if (cancelled_) return;
        --current_;
    }
    Step& s = actions_[current_];
    begin(s);
    if (!s.interval) return;
    double local = 1.0;
    // Progress 1 and zero lengths use 1 directly, which avoids a rounding miss at the end and a
    // division by zero.
    if (progress != 1.f && s.length > 0.0) {
        local = (time - s.begin) / s.length;
        // Overshoot (elastic easings) shows on the first and last step only.
        const double lo = current_ == 0 ? local : 0.0;
        const double hi = current_ + 1 == actions_.size() ? local : 1.0;
        local = std::clamp(local, std::min(lo, 0.0), std::max(hi, 1.0));
    }
    s.interval->update(static_cast<float>(local));
}

void Sequence::cancel() {
    ActionInterval::cancel();
    for (auto& s : actions_) s.action->cancel();
}

std::unique_ptr<Action> Sequence::clone() const {
    std::vector<std::unique_ptr<Action>> copies;
    copies.reserve(actions_.size());
    for (const auto& s : actions_) copies.push_back(s.action->clone());
    return create(std::move(copies));
}

}  // namespace engine
