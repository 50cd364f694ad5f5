#pragma once
// Repetition. Each run restarts the inner action from the node's state at that moment and
// takes over the time the previous run left, so n runs of d seconds end exactly at n * d.
// A count of 4294967295 (what -1 becomes) is endless in practice.
// A zero-length inner action (a callback) runs at most kMaxZeroRunsPerStep times per step
// in Repeat and once per step in RepeatForever, so no count can freeze a frame.

#include <memory>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static constexpr unsigned kMaxZeroRunsPerStep = 100;

    Repeat(std::unique_ptr<Action> inner, unsigned times);
    static std::unique_ptr<Repeat> create(std::unique_ptr<Action> inner, unsigned times) {
        return std::make_unique<Repeat>(std::move(inner), times);
    }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void update(float progress) override;
    void cancel() override;
    double getDuration() const override;
    std::unique_ptr<Action> clone() const override;

    unsigned getTimes() const { return times_; }
    // Runs completed so far.
    unsigned getCompleted() const { return completed_; }

private:
    std::unique_ptr<Action> inner_;
    ActionInterval* innerInterval_;
    bool zeroLength_;
    unsigned times_;
    unsigned completed_ = 0;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(std::unique_ptr<Action> inner);
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<Action> inner) {
        return std::make_unique<RepeatForever>(std::move(inner));
    }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    void cancel() override;
    double getDuration() const override { return -1.0; }
    std::unique_ptr<Action> clone() const override;

    // Runs completed so far (wraps after 2^64).
    unsigned long long getCompleted() const { return completed_; }

private:
    std::unique_ptr<Action> inner_;
    bool zeroLength_;
    unsigned long long completed_ = 0;
};

}  // namespace engine
