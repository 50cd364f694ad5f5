#pragma once
// A callback step. The closure may do anything, including stopping its own node's actions or
// removing its node or the scene: nodes are destroyed only at the end of the frame, and the
// sequence that holds the step stops advancing once it has been stopped.

#include <functional>
#include <memory>

#include "engine/actions/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static std::unique_ptr<CallFunc> create(std::function<void()> fn) {
        return std::make_unique<CallFunc>(std::move(fn));
    }

    std::unique_ptr<Action> clone() const override { return create(fn_); }

protected:
    void execute() override {
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

}  // namespace engine
