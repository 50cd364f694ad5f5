#pragma once
// Scaling a node: ScaleTo ends on the given scale (uniform or per axis); ScaleBy multiplies
// the scale the node has when the action starts.

#include <memory>

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    ScaleTo(double duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    static std::unique_ptr<ScaleTo> create(double duration, float scale) {
        return std::make_unique<ScaleTo>(duration, scale, scale);
    }
    static std::unique_ptr<ScaleTo> create(double duration, float sx, float sy) {
        return std::make_unique<ScaleTo>(duration, sx, sy);
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::unique_ptr<Action> clone() const override { return create(duration_, endX_, endY_); }

protected:
    float endX_, endY_;
    float startX_ = 1.f, startY_ = 1.f;
};

class ScaleBy : public ScaleTo {
public:
    ScaleBy(double duration, float fx, float fy) : ScaleTo(duration, fx, fy), byX_(fx), byY_(fy) {}
    static std::unique_ptr<ScaleBy> create(double duration, float factor) {
        return std::make_unique<ScaleBy>(duration, factor, factor);
    }
    static std::unique_ptr<ScaleBy> create(double duration, float fx, float fy) {
        return std::make_unique<ScaleBy>(duration, fx, fy);
    }

    void startWithTarget(Node* target) override;
    std::unique_ptr<Action> clone() const override { return create(duration_, byX_, byY_); }

private:
    float byX_, byY_;
};

}  // namespace engine
