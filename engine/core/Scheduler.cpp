#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace engine {

void Scheduler::scheduleOnce(const Node* owner, std::function<void()> fn, double delay) {
    timers_.push_back(std::make_unique<Timer>(Timer{owner, std::move(fn), delay}));
}

void Scheduler::scheduleUpdate(Node* node) {
    if (std::find(updates_.begin(), updates_.end(), node) == updates_.end()) updates_.push_back(node);
}

void Scheduler::unscheduleUpdate(const Node* node) {
    for (auto& n : updates_)
        if (n == node) n = nullptr;
    if (!updating_) std::erase(updates_, nullptr);
}

void Scheduler::unscheduleAll(const Node* owner) {
    unscheduleUpdate(owner);
    for (auto& t : timers_)
        if (t->owner == owner) t->alive = false;
    if (!updating_) std::erase_if(timers_, [](const auto& t) { return !t->alive; });
}

void Scheduler::update(double dt) {
    updating_ = true;
    const std::size_t nUpdates = updates_.size();
    for (std::size_t i = 0; i < nUpdates; ++i) {
        Node* n = updates_[i];
        if (n && n->isRunning()) n->update(static_cast<float>(dt));
    }
    const std::size_t nTimers = timers_.size();
    for (std::size_t i = 0; i < nTimers; ++i) {
        Timer& t = *timers_[i];
        if (!t.alive || (t.owner && !t.owner->isRunning())) continue;
        t.remaining -= dt;
        if (t.remaining <= 1e-6) {
            t.alive = false;
            auto fn = std::move(t.fn);
            if (fn) fn();
        }
    }
    updating_ = false;
    std::erase(updates_, nullptr);
    std::erase_if(timers_, [](const auto& t) { return !t->alive; });
}

}  // namespace engine
