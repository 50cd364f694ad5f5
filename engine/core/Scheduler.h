#pragma once
// Per-frame updates and one-shot timers bound to nodes. Like actions, they wait while their
// node is not running and are dropped when the node is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    // fn runs once, delay seconds of running time from now (first chance: the next frame).
    void scheduleOnce(const Node* owner, std::function<void()> fn, double delay);
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(const Node* node);
    void unscheduleAll(const Node* owner);

    void update(double dt);

private:
    struct Timer {
        const Node* owner;
        std::function<void()> fn;
        double remaining;
        bool alive = true;
    };
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<Node*> updates_;
    bool updating_ = false;
};

}  // namespace engine
