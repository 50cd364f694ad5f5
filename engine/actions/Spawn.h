/*
 * Declares a group action that owns its parts and can be driven by time through step() or by
 * progress through update(). An endless part makes getDuration() return -1, while duration_ keeps
 * the longest finite length.
 */
#pragma once
// Runs actions together on one node; it ends when the longest of them ends.

#include <memory>
#include <utility>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    explicit Spawn(std::vector<std::unique_ptr<Action>> actions);

    // The pointers are moved in one by one, because an initializer list could only copy them.
    template <class... A>
    static std::unique_ptr<Spawn> create(std::unique_ptr<A>... actions) {
        std::vector<std::unique_ptr<Action>> list;
        list.reserve(sizeof...(A));
        (list.push_back(std::move(actions)), ...);
        return std::make_unique<Spawn>(std::move(list));
    }
    static std::unique_ptr<Spawn> create(std::vector<std::unique_ptr<Action>> actions) {
        return std::make_unique<Spawn>(std::move(actions));
    }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void update(float progress) override;
    void cancel() override;
    double getDuration() const override { return endless_ ? -1.0 : duration_; }
    std::unique_ptr<Action> clone() const override;

private:
    struct Part {
        std::unique_ptr<Action> action;
        // Points to the object that `action` owns; null parts of this kind are skipped by
        // update().
        ActionInterval* interval;  // when it can be seeked
        // Not negative: an endless part is stored as 0.
        double length;
    };
    std::vector<Part> parts_;
    bool endless_ = false;
};

}  // namespace engine
