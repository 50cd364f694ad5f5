#include "engine/actions/Move.h"

#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Where relative moves left each node, kept in double. A node's position is a float, so a
// move by d and back by -d could end a rounding step off the start; a move that starts where
// the last one ended takes over its exact end instead. A stale entry (a node at a reused
// address that happens to sit on the same float) differs from the float by less than its
// rounding, so it can do no harm.
struct ExactMoveEnds {
    struct End {
        Vec2 shown;
        double x, y;
    };
    std::unordered_map<const Node*, End> ends;
};
constexpr std::size_t kMaxExactEnds = 4096;

ExactMoveEnds* exactEnds() {
    Engine* e = Engine::current();
    return e ? &e->singleton<ExactMoveEnds>() : nullptr;
}
}  // namespace

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    lastSet_ = target->getPosition();
    startX_ = lastSet_.x;
    startY_ = lastSet_.y;
    if (ExactMoveEnds* table = exactEnds()) {
        auto it = table->ends.find(target);
        if (it != table->ends.end() && it->second.shown == lastSet_) {
            startX_ = it->second.x;
            startY_ = it->second.y;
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
    if (ExactMoveEnds* table = exactEnds()) {
        if (table->ends.size() >= kMaxExactEnds) table->ends.clear();
        table->ends[target_] = {lastSet_, x, y};
    }
}

}  // namespace engine
