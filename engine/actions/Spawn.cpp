/*
 * Runs a group of actions side by side on one target. step() gives the same time to each
 * unfinished part, while update() converts the group's progress to each part's own length, so
 * shorter parts reach their end early and stay there. A part may cancel the group while it runs,
 * so both loops check cancelled_ after each part.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

namespace {
// Starting at 0 keeps endless parts (-1) and null entries from counting.
double longest(const std::vector<std::unique_ptr<Action>>& actions) {
    double most = 0.0;
    for (const auto& a : actions) {
        const double d = a ? a->getDuration() : 0.0;
        most = std::max(most, d);
    }
    return most;
}
}  // namespace

Spawn::Spawn(std::vector<std::unique_ptr<Action>> actions) : ActionInterval(longest(actions)) {
    for (auto& a : actions) {
        if (!a) continue;
        if (a->getDuration() < 0.0) endless_ = true;
        const double length = std::max(0.0, a->getDuration());
        auto* interval = dynamic_cast<ActionInterval*>(a.get());
        parts_.push_back(Part{std::move(a), interval, length});
    }
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& p : parts_) p.action->startWithTarget(target);
}

double Spawn::step(double dt) {
    if (done_ || cancelled_) return 0.0;
    bool allDone = true;
    // If parts with 0.2 and 0.4 to go get a dt of 0.5, they leave 0.3 and 0.1; the group returns
    // 0.1.
    double left = dt;  // the part that ends last in this step leaves the least
    for (auto& p : parts_) {
        if (p.action->isDone()) continue;
        const double l = p.action->step(dt);
        if (cancelled_) return 0.0;
        if (p.action->isDone()) left = std::min(left, l);
        else allDone = false;
    }
    if (!allDone) return 0.0;
    done_ = true;
    return left;
}

void Spawn::update(float progress) {
    if (cancelled_) return;
    const double time = double(progress) * duration_;
    for (auto& p : parts_) {
        if (!p.interval) continue;
        double local = 1.0;
        // A 1 second part in a 4 second group at progress 0.5 has time 2, capped to 1. The longest
        // part takes the progress unchanged, so an easing's overshoot above 1 reaches it.
        if (progress != 1.f && p.length > 0.0)
            local = p.length >= duration_ ? double(progress) : std::min(time / p.length, 1.0);
        p.interval->update(static_cast<float>(local));
        if (cancelled_) return;
    }
}

void Spawn::cancel() {
    ActionInterval::cancel();
    for (auto& p : parts_) p.action->cancel();
}

std::unique_ptr<Action> Spawn::clone() const {
    std::vector<std::unique_ptr<Action>> copies;
    copies.reserve(parts_.size());
    for (const auto& p : parts_) copies.push_back(p.action->clone());
    return create(std::move(copies));
}

}  // namespace engine
