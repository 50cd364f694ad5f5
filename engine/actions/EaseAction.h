/*
 * Wraps one owned interval action and hands it eased progress in place of linear progress. The
 * base class does the timing with the duration taken from the inner action at construction, and
 * update() applies the curve. The subclasses only fix the curve kind in their constructors; the
 * behaviour is all in EaseAction.
 */
#pragma once
// An interval action run along an easing curve: same duration, the inner action sees the
// eased progress. Wrapping a whole sequence shapes the sequence as one curve (its steps and
// callbacks follow the eased time). An inner action of endless length runs unchanged.

#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"

namespace engine {

class EaseAction : public ActionInterval {
public:
    // Takes ownership of inner and reads its duration once, here. A null inner is accepted and
    // gives duration 0.
    EaseAction(std::unique_ptr<ActionInterval> inner, EaseKind kind, float period = kDefaultElasticPeriod);
    // Offers no period, so an elastic kind made this way uses the default one.
    static std::unique_ptr<EaseAction> create(std::unique_ptr<ActionInterval> inner, EaseKind kind) {
        return std::make_unique<EaseAction>(std::move(inner), kind);
    }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override;
    void update(float progress) override;
    void cancel() override;
    // Gives -1 for an endless inner action, so an enclosing action can recognise it as endless
    // too.
    double getDuration() const override;
    std::unique_ptr<Action> clone() const override;

    EaseKind getKind() const { return kind_; }
    // Borrowed: the pointer is valid only while this action lives.
    ActionInterval* getInner() const { return inner_.get(); }

protected:
    // Must stay declared before passThrough_, which is initialised from it; members are
    // initialised in declaration order.
    std::unique_ptr<ActionInterval> inner_;
    EaseKind kind_;
    // Read only for ElasticInOut; the other kinds ignore it.
    float period_;
    bool passThrough_;  // endless inner action
};

class EaseCubicActionInOut : public EaseAction {
public:
    explicit EaseCubicActionInOut(std::unique_ptr<ActionInterval> inner)
        : EaseAction(std::move(inner), EaseKind::CubicInOut) {}
    static std::unique_ptr<EaseCubicActionInOut> create(std::unique_ptr<ActionInterval> inner) {
        return std::make_unique<EaseCubicActionInOut>(std::move(inner));
    }
};

class EaseCubicActionOut : public EaseAction {
public:
    explicit EaseCubicActionOut(std::unique_ptr<ActionInterval> inner)
        : EaseAction(std::move(inner), EaseKind::CubicOut) {}
    static std::unique_ptr<EaseCubicActionOut> create(std::unique_ptr<ActionInterval> inner) {
        return std::make_unique<EaseCubicActionOut>(std::move(inner));
    }
};

class EaseExponentialInOut : public EaseAction {
public:
    explicit EaseExponentialInOut(std::unique_ptr<ActionInterval> inner)
        : EaseAction(std::move(inner), EaseKind::ExpoInOut) {}
    static std::unique_ptr<EaseExponentialInOut> create(std::unique_ptr<ActionInterval> inner) {
        return std::make_unique<EaseExponentialInOut>(std::move(inner));
    }
};

// The one subclass that accepts a period, since only its curve uses it.
class EaseElasticInOut : public EaseAction {
public:
    explicit EaseElasticInOut(std::unique_ptr<ActionInterval> inner, float period = kDefaultElasticPeriod)
        : EaseAction(std::move(inner), EaseKind::ElasticInOut, period) {}
    static std::unique_ptr<EaseElasticInOut> create(std::unique_ptr<ActionInterval> inner,
                                                    float period = kDefaultElasticPeriod) {
        return std::make_unique<EaseElasticInOut>(std::move(inner), period);
    }
    float getPeriod() const { return period_; }
};

class EaseBounceInOut : public EaseAction {
public:
    explicit EaseBounceInOut(std::unique_ptr<ActionInterval> inner)
        : EaseAction(std::move(inner), EaseKind::BounceInOut) {}
    static std::unique_ptr<EaseBounceInOut> create(std::unique_ptr<ActionInterval> inner) {
        return std::make_unique<EaseBounceInOut>(std::move(inner));
    }
};

}  // namespace engine
