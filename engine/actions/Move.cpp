#include "engine/actions/Move.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Handle.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Where relative moves left each node, kept in double. A node's position is a float, so a
// move by d and back by -d could end a rounding step off the start; a move that starts where
// the last one ended takes over its exact end instead. Each end holds a handle to its node:
// a node at a reused address is not taken for the one that died, and the ends of dead nodes
// are dropped whenever the table has doubled, so it holds about as many as are alive.
class ExactMoveEnds {
public:
    struct End {
        Handle<const Node> node;
        Vec2 shown;
        double x, y;
    };

    const End* find(const Node* node) const {
        auto it = ends_.find(node);
        return it != ends_.end() && it->second.node.get() == node ? &it->second : nullptr;
    }
    void put(const Node* node, Vec2 shown, double x, double y) {
        if (ends_.size() >= pruneAt_) {
            std::erase_if(ends_, [](const auto& entry) { return !entry.second.node; });
            pruneAt_ = std::max(kFirstPrune, 2 * ends_.size());
        }
        ends_[node] = {node, shown, x, y};
    }
    std::size_t size() const { return ends_.size(); }

private:
    static constexpr std::size_t kFirstPrune = 64;
    std::unordered_map<const Node*, End> ends_;
    std::size_t pruneAt_ = kFirstPrune;
};

ExactMoveEnds* exactEnds() {
    Engine* e = Engine::current();
    return e ? &e->singleton<ExactMoveEnds>() : nullptr;
}
}  // namespace

std::size_t MoveBy::exactEndsKept() {
    const ExactMoveEnds* table = exactEnds();
    return table ? table->size() : 0;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    lastSet_ = target->getPosition();
    startX_ = lastSet_.x;
    startY_ = lastSet_.y;
    if (const ExactMoveEnds* table = exactEnds()) {
        const ExactMoveEnds::End* end = table->find(target);
        if (end && end->shown == lastSet_) {
            startX_ = end->x;
            startY_ = end->y;
        }
    }
}

void MoveBy::update(float progress) {
    if (!target_) return;
    const Vec2 now = target_->getPosition();
    // Take over what others did since our last update.
    startX_ += double(now.x) - lastSet_.x;
    startY_ += double(now.y) - lastSet_.y;
    const double p = progress;
    const double x = startX_ + delta_.x * p;
    const double y = startY_ + delta_.y * p;
    lastSet_ = {static_cast<float>(x), static_cast<float>(y)};
    target_->setPosition(lastSet_);
    if (progress != 1.f) return;
    if (ExactMoveEnds* table = exactEnds()) table->put(target_, lastSet_, x, y);
}

}  // namespace engine
