#pragma once
// Drives a percentage (a progress bar) from its value at the start to the given one, 0..100.
// A target that has no percentage is left alone.

#include <memory>

#include "engine/actions/ActionInterval.h"

namespace engine {

class PercentageTarget;

class ProgressTo : public ActionInterval {
public:
    ProgressTo(double duration, float percent) : ActionInterval(duration), end_(percent) {}
    static std::unique_ptr<ProgressTo> create(double duration, float percent) {
        return std::make_unique<ProgressTo>(duration, percent);
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::unique_ptr<Action> clone() const override { return create(duration_, end_); }

private:
    float end_;
    float start_ = 0.f;
    PercentageTarget* bar_ = nullptr;
};

}  // namespace engine
