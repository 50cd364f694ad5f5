/*
 * Runs per-frame updates over a list of node pointers it does not own; removal during a pass only
 * nulls the slot, and update() compacts the list afterwards.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* node) {
    if (std::find(updates_.begin(), updates_.end(), node) == updates_.end()) updates_.push_back(node);
}

void Scheduler::unscheduleUpdate(const Node* node) {
    for (auto& n : updates_)
        if (n == node) n = nullptr;
    if (!updating_) std::erase(updates_, nullptr);
}

void Scheduler::update(double dt) {
    updating_ = true;
    // Nodes scheduled during this pass start with the next frame.
    const std::size_t count = updates_.size();
    // Indexes, not iterators: an update may append and so reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
        Node* n = updates_[i];
        if (n && n->isRunning()) n->update(static_cast<float>(dt));
    }
    updating_ = false;
    std::erase(updates_, nullptr);
}

}  // namespace engine
