/*
 * Keeps running actions in two structures: entries_ owns them in the order they were added, and
 * byTarget_ indexes the same entries by node through raw pointers. beginFrame() sets the serial
 * limit that update() tests, so it has to run before update() for new actions to get a step.
 * Removal has two stages: kill() cancels and marks an entry, then compact() unlinks and destroys
 * it, at once outside update() and after the loop within it. Lookups and counts therefore skip
 * entries that are marked but still present.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target) {
    // Ownership was already passed in, so a refused action is destroyed on return.
    if (!action || !target) return nullptr;
    Action* raw = action.get();
    auto entry = std::make_unique<Entry>(Entry{target, std::move(action), true, nextSerial_++});
    byTarget_[target].push_back(entry.get());
    entries_.push_back(std::move(entry));
    raw->startWithTarget(target);
    return raw;
}

void ActionManager::kill(Entry& e) {
    if (!e.alive) return;
    // Marked before cancel() runs, so a second kill of the same entry returns early.
    e.alive = false;
    e.action->cancel();
    needsCompact_ = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The pointer is only compared, not dereferenced, so an action that is already gone simply
    // matches nothing.
    for (auto& e : entries_)
        if (e->action.get() == action) kill(*e);
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Entry* e : it->second) kill(*e);
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Entry* e : it->second) {
        if (e->alive && e->action->getTag() == tag) {
            kill(*e);
            // Only the first live match in order of adding is stopped; later ones with the same
            // tag keep running.
            break;
        }
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Entry* e : it->second)
        if (e->alive && e->action->getTag() == tag) return e->action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](Entry* e) { return e->alive; }));
}

std::size_t ActionManager::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->alive; }));
}

void ActionManager::update(double dt) {
    updating_ = true;
    // Only the actions that existed when the frame began take a step; one started during
    // this frame (by a scheduled callback, a touch or another action) waits for the next.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // With serials 0 to 2 given out, beginFrame() sets the limit to 3, so an action added
        // before update() gets 3 and is skipped. Alive is tested before the target is read.
        if (e.serial >= frameSerial_ || !e.alive || !e.target->isRunning()) continue;
        e.action->step(dt);
        // The step may have killed its own entry through a callback, so alive is tested again.
        if (e.alive && e.action->isDone()) kill(e);
    }
    updating_ = false;
    if (needsCompact_) compact();
}

void ActionManager::compact() {
    needsCompact_ = false;
    // The index is cleaned first, while the entries its raw pointers refer to still exist.
    for (auto it = byTarget_.begin(); it != byTarget_.end();) {
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [](Entry* e) { return !e->alive; }),
                   list.end());
        it = list.empty() ? byTarget_.erase(it) : std::next(it);
    }
    // Destroying an action may run user code (a captured closure's destructor); collect first.
    std::vector<std::unique_ptr<Entry>> dead;
    // A stable partition keeps the survivors in the order they were added, which is the order they
    // step in.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const auto& e) { return e->alive; });
    for (auto it = keep; it != entries_.end(); ++it) dead.push_back(std::move(*it));
    entries_.erase(keep, entries_.end());
}

}  // namespace engine
