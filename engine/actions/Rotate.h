#pragma once
// Turning a node, in degrees clockwise. RotateTo goes from the current angle to the given
// one as numbers (350 to 0 turns back 350 degrees; no wrapping). RotateBy is relative and
// stacks with other turns, like MoveBy.

#include <memory>

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    RotateTo(double duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    static std::unique_ptr<RotateTo> create(double duration, float degrees) {
        return std::make_unique<RotateTo>(duration, degrees);
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::unique_ptr<Action> clone() const override { return create(duration_, end_); }

private:
    float end_;
    float start_ = 0.f;
};

class RotateBy : public ActionInterval {
public:
    RotateBy(double duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    static std::unique_ptr<RotateBy> create(double duration, float degrees) {
        return std::make_unique<RotateBy>(duration, degrees);
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::unique_ptr<Action> clone() const override { return create(duration_, delta_); }

private:
    float delta_;
    double start_ = 0.0;  // shifted by turns made by others meanwhile
    float lastSet_ = 0.f;
};

}  // namespace engine
