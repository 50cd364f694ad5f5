#pragma once
// Per-frame updates of nodes (particle systems and the like). An update waits while its node
// is not running and is dropped when the node is destroyed. Timed one-shots are actions
// (Node::scheduleOnce), so stopping a node's actions cancels them too.

#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(const Node* node);
    void unscheduleAll(const Node* owner) { unscheduleUpdate(owner); }

    void update(double dt);

private:
    std::vector<Node*> updates_;
    bool updating_ = false;
};

}  // namespace engine
