#pragma once
// Scaling a node: ScaleTo ends on the given scale (uniform or per axis); ScaleBy multiplies
// the scale the node has when the action starts.

#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Lerp.h"
#include "engine/actions/PropertyTo.h"
#include "engine/base/Geometry.h"

namespace engine {

// The scale per axis, as x and y.
struct ScaleProperty {
    using Value = Vec2;
    static Vec2 get(const Node& node) { return {node.getScaleX(), node.getScaleY()}; }
    static void set(Node& node, Vec2 scale) { node.setScale(scale.x, scale.y); }
    static Vec2 mix(Vec2 start, Vec2 end, float progress) {
        return {detail::lerp(start.x, end.x, progress), detail::lerp(start.y, end.y, progress)};
    }
};

class ScaleTo : public PropertyTo<ScaleTo, ScaleProperty> {
public:
    using PropertyTo::PropertyTo;
    ScaleTo(double duration, float sx, float sy) : PropertyTo(duration, Vec2{sx, sy}) {}
    static std::unique_ptr<ScaleTo> create(double duration, float scale) { return create(duration, scale, scale); }
    static std::unique_ptr<ScaleTo> create(double duration, float sx, float sy) {
        return std::make_unique<ScaleTo>(duration, sx, sy);
    }
};

class ScaleBy : public ScaleTo {
public:
    ScaleBy(double duration, float fx, float fy) : ScaleTo(duration, fx, fy), by_{fx, fy} {}
    static std::unique_ptr<ScaleBy> create(double duration, float factor) {
        return std::make_unique<ScaleBy>(duration, factor, factor);
    }
    static std::unique_ptr<ScaleBy> create(double duration, float fx, float fy) {
        return std::make_unique<ScaleBy>(duration, fx, fy);
    }

    void startWithTarget(Node* target) override;
    std::unique_ptr<Action> clone() const override { return create(duration_, by_.x, by_.y); }

private:
    Vec2 by_;
};

}  // namespace engine
