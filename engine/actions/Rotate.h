#pragma once
// Turning a node, in degrees clockwise. RotateTo goes from the current angle to the given
// one as numbers (350 to 0 turns back 350 degrees; no wrapping). RotateBy is relative and
// stacks with other turns, like MoveBy.

#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Lerp.h"
#include "engine/actions/PropertyTo.h"

namespace engine {

struct RotationProperty {
    using Value = float;
    static float get(const Node& node) { return node.getRotation(); }
    static void set(Node& node, float degrees) { node.setRotation(degrees); }
    static float mix(float start, float end, float progress) { return detail::lerp(start, end, progress); }
};

class RotateTo : public PropertyTo<RotateTo, RotationProperty> {
public:
    using PropertyTo::PropertyTo;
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
