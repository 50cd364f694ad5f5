#pragma once
// An action that runs over a fixed time. Subclasses say what the node looks like at a given
// progress in update(); the base turns steps of time into progress. Composites (sequences,
// repeats) step their children themselves so leftover time carries over exactly.

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval : public Action {
public:
    // Finished when elapsed >= duration - kTimeEpsilon, which absorbs the rounding of summed
    // frame steps (three steps of 1/30 s make a 0.1 s action).
    static constexpr double kTimeEpsilon = 1e-6;

    explicit ActionInterval(double duration) : duration_(duration < 0.0 ? 0.0 : duration) {}

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double getDuration() const override { return duration_; }

    // Shows the state at `progress` (0 = start, 1 = end). Easings call it directly, with
    // values that may go outside 0..1 or backwards.
    virtual void update(float progress) = 0;

    double getElapsed() const { return elapsed_; }

protected:
    double duration_;
    double elapsed_ = 0.0;
    bool done_ = false;
};

}  // namespace engine
