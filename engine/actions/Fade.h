#pragma once
// Opacity changes. All three go from the opacity the node has when they start: FadeIn ends
// at 255, FadeOut at 0, FadeTo at the given value.

#include <cstdint>
#include <memory>

#include "engine/actions/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    FadeTo(double duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    static std::unique_ptr<FadeTo> create(double duration, std::uint8_t opacity) {
        return std::make_unique<FadeTo>(duration, opacity);
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::unique_ptr<Action> clone() const override { return create(duration_, end_); }

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    static std::unique_ptr<FadeIn> create(double duration) { return std::make_unique<FadeIn>(duration); }
    std::unique_ptr<Action> clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
public:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    static std::unique_ptr<FadeOut> create(double duration) { return std::make_unique<FadeOut>(duration); }
    std::unique_ptr<Action> clone() const override { return create(duration_); }
};

}  // namespace engine
