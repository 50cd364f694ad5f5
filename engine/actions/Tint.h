#pragma once
// Colour tint from the node's colour when it starts to the given one.

#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    TintTo(double duration, Color3B color) : ActionInterval(duration), end_(color) {}
    static std::unique_ptr<TintTo> create(double duration, Color3B color) {
        return std::make_unique<TintTo>(duration, color);
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::unique_ptr<Action> clone() const override { return create(duration_, end_); }

private:
    Color3B end_;
    Color3B start_;
};

}  // namespace engine
