#pragma once
// Moving a node. MoveTo is absolute: it ends exactly on its point. MoveBy is relative and
// stacks: it adds only its own share of the way, so moves made meanwhile by others (another
// MoveBy, a drag, setPosition) are kept, and a drift keeps bobbing around a moved node.

#include <cstddef>
#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Lerp.h"
#include "engine/actions/PropertyTo.h"
#include "engine/base/Geometry.h"

namespace engine {

struct PositionProperty {
    using Value = Vec2;
    static Vec2 get(const Node& node) { return node.getPosition(); }
    static void set(Node& node, Vec2 position) { node.setPosition(position); }
    static Vec2 mix(Vec2 start, Vec2 end, float progress) {
        return {detail::lerp(start.x, end.x, progress), detail::lerp(start.y, end.y, progress)};
    }
};

class MoveTo : public PropertyTo<MoveTo, PositionProperty> {
public:
    using PropertyTo::PropertyTo;
};

class MoveBy : public ActionInterval {
public:
    MoveBy(double duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    static std::unique_ptr<MoveBy> create(double duration, Vec2 delta) {
        return std::make_unique<MoveBy>(duration, delta);
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::unique_ptr<Action> clone() const override { return create(duration_, delta_); }

    // How many nodes' exact ends the engine keeps (about as many as moved nodes alive).
    static std::size_t exactEndsKept();

private:
    Vec2 delta_;
    // Where this run started, shifted by whatever others moved the node meanwhile; the
    // position is computed from it (not by adding small steps) so a run ends exactly on
    // start + delta and a back-and-forth pair returns to its start.
    double startX_ = 0.0, startY_ = 0.0;
    Vec2 lastSet_;
};

}  // namespace engine
