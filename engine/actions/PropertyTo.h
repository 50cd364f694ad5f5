#pragma once
// The shape every "To" action shares: it reads one property of its node when it starts and
// moves it to the end value as progress goes from 0 to 1, ending on it exactly. `Property`
// says how to read, write and mix the value:
//   struct Property { using Value = ...; static Value get(const Node&);
//                     static void set(Node&, const Value&); static Value mix(a, b, progress); };
// `Derived` is the action class itself, so create() and clone() give the right type.

#include <memory>

#include "engine/actions/ActionInterval.h"

namespace engine {

template <class Derived, class Property>
class PropertyTo : public ActionInterval {
public:
    using Value = typename Property::Value;

    PropertyTo(double duration, Value end) : ActionInterval(duration), end_(end) {}
    static std::unique_ptr<Derived> create(double duration, Value end) {
        return std::make_unique<Derived>(duration, end);
    }

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        if (target) start_ = Property::get(*target);
    }
    void update(float progress) override {
        if (target_) Property::set(*target_, Property::mix(start_, end_, progress));
    }
    std::unique_ptr<Action> clone() const override { return create(duration_, end_); }

protected:
    Value end_;
    Value start_{};
};

}  // namespace engine
