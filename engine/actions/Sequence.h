#pragma once
// Runs actions one after the other. Time left over when a step finishes inside a frame goes
// on to the next step in the same frame, so a chain ends exactly when its durations sum up;
// zero-length steps (callbacks) run in the frame that reaches them. Each step reads its
// start state (position, scale...) when it is reached, not when the sequence starts.
// A step of endless length (RepeatForever) makes the sequence endless.

#include <memory>
#include <utility>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> actions);

    template <class... A>
    static std::unique_ptr<Sequence> create(std::unique_ptr<A>... actions) {
        std::vector<std::unique_ptr<Action>> list;
        list.reserve(sizeof...(A));
        (list.push_back(std::move(actions)), ...);
        return std::make_unique<Sequence>(std::move(list));
    }
    static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<Action>> actions) {
        return std::make_unique<Sequence>(std::move(actions));
    }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    // Seeks to a point of the whole chain (under an easing): steps passed are finished,
    // steps gone back over are rewound, callbacks run once per run.
    void update(float progress) override;
    void cancel() override;
    double getDuration() const override { return endless_ ? -1.0 : duration_; }
    std::unique_ptr<Action> clone() const override;

    std::size_t size() const { return actions_.size(); }

private:
    struct Step {
        std::unique_ptr<Action> action;
        ActionInterval* interval;  // the same object when it can be seeked, else null
        double begin;              // start time within the sequence
        double length;
        bool started = false;
    };
    void begin(Step& s);
    std::size_t locate(double time) const;

    std::vector<Step> actions_;
    std::size_t current_ = 0;
    bool endless_ = false;
};

}  // namespace engine
