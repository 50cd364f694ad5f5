#pragma once
// Runs every action of the engine, one step per frame. Actions of nodes that are not running
// (not in a running scene) wait. An action started during a frame makes its first progress
// in the next frame, so a delay of d started at game time T fires at T + d exactly.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    Action* addAction(std::unique_ptr<Action> action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t size() const;

    // Marks the start of a frame: only actions started before it take a step in update().
    void beginFrame() { frameSerial_ = nextSerial_; }
    void update(double dt);

private:
    struct Entry {
        Node* target;
        std::unique_ptr<Action> action;
        bool alive = true;
        unsigned long long serial = 0;
    };
    void kill(Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;
    bool updating_ = false;
    unsigned long long nextSerial_ = 0;
    unsigned long long frameSerial_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
