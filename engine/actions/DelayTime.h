#pragma once
// Waits; the usual first step of a timed sequence.

#include <memory>

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    explicit DelayTime(double duration) : ActionInterval(duration) {}
    static std::unique_ptr<DelayTime> create(double duration) { return std::make_unique<DelayTime>(duration); }

    void update(float) override {}
    std::unique_ptr<Action> clone() const override { return create(duration_); }
};

}  // namespace engine
