/*
 * Two actions that switch the node's visibility flag when execute() runs and do nothing without a
 * target. Neither adds state of its own, so clone() just creates a new one.
 */
#pragma once
// Instant steps that show or hide the node.

#include <memory>

#include "engine/actions/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }
    std::unique_ptr<Action> clone() const override { return create(); }

protected:
    void execute() override {
        if (target_) target_->setVisible(true);
    }
};

class Hide : public ActionInstant {
public:
    static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }
    std::unique_ptr<Action> clone() const override { return create(); }

protected:
    void execute() override {
        if (target_) target_->setVisible(false);
    }
};

}  // namespace engine
