#pragma once
// What a child touches in an activity, as one table in the order a began touch tests it:
// things to tap and things to carry. A thing to carry is taken by a touch on its grip, moves
// with the finger, and is taken by its target by the target's drop rule, or rubs or paints
// while it is over it; let go short (or cancelled) it goes home by its snap-back. What each
// thing does is the activity's (the callbacks of its row); the mechanism is here, once.
// The table also says what the scene offers now (every open thing), for hints, tests and
// the ways of playing without a finger.

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/toolkit/Offer.h"

namespace engine {
class Node;
}

namespace game {

class StepRunner;

// How a target takes a carried thing.
enum class DropRule {
    BoxesTouch,    // on the first move where the carried thing's box touches the target's box
    FingerInside,  // on the first move where the finger's point lies in the target's box
};

// What a carried thing does over its target.
enum class Work {
    Drop,   // the target takes it (onDrop)
    Rub,    // each move over a spot is a step of a job (onWork); the job ends it (finish)
    Paint,  // the same over an area
};

// Where a began touch goes after a thing took it.
enum class Then {
    GoOn,           // on to the next rows of the table
    Stop,           // no further row; the touch is kept (its moves and end come)
    StopUnclaimed,  // no further row; the touch is not kept
};

// What a tap needs to see of its thing.
enum class Sight {
    Shown,    // the thing and every parent shown: what a child can see
    OwnFlag,  // the thing's own flag only: it still answers while its panel is hidden
};

struct Tap {
    std::function<engine::Node*()> node;
    std::function<bool()> open;  // offered now
    std::function<void()> onTap;
    Then then = Then::GoOn;
    Sight sight = Sight::Shown;  // OwnFlag: offered only while it is seen all the same
};

// The way home of a thing let go short.
struct SnapBack {
    double seconds = 0;                  // the way home; 0: it does not move (onLetGo hides it)
    std::function<engine::Vec2()> home;  // in its parent's space
    std::function<void()> atHome;        // when it is there
    double settle = 0;                   // offerAgain runs this long after the let-go
    std::function<void()> offerAgain;
};

struct Carry {
    std::function<engine::Node*()> grip;    // what a touch takes it by
    std::function<engine::Node*()> node;    // what moves with the finger (unset: the grip)
    bool toFinger = false;                  // taken: the node is put under the finger at once
    std::function<engine::Node*()> target;  // where it goes
    std::function<bool()> open;             // offered now
    DropRule rule = DropRule::BoxesTouch;
    Work work = Work::Drop;
    Then then = Then::Stop;
    // Drawn above everything of the scene while carried; unset, it stays at its own depth
    // (a rub whose spot's own effects, drawn over it, must stay in sight).
    bool lift = true;
    std::function<void()> onPickUp;         // after it was taken (sounds, poses, the hint)
    std::function<void()> onCarried;        // every move, after it moved to the finger
    std::function<void()> onDrop;           // Work::Drop: the target took it
    std::function<void(bool over)> onWork;  // Work::Rub, Paint: one move, over the target or not
    std::function<void()> onLetGo;          // let go short or cancelled, before the way home
    SnapBack back;
    std::function<void()> onPutBack;        // the exit dialog came up (unset: as a let-go)
};

class Playfield {
public:
    // Chains of the way home run on `steps`.
    explicit Playfield(StepRunner& steps) : steps_(steps) {}

    // Rows in the order a began touch tests them; the index identifies the row.
    int add(Tap tap);
    int add(Carry carry);

    // A touch began at `designPoint`. Empty when no row ended the routing; otherwise whether
    // the touch is kept.
    std::optional<bool> began(engine::Vec2 designPoint);
    void moved(engine::Vec2 designPoint);
    // The finger lifted or the touch was cancelled: a carried thing is let go.
    void ended();
    // The exit dialog covers the scene: a carried thing goes back (its onPutBack).
    void putBack();
    // A rub or paint is done: the carry ends where the thing is (no let-go).
    void finish();

    bool carrying() const { return carried_ >= 0; }
    // The row being carried, or -1.
    int carriedRow() const { return carried_; }
    engine::Node* carriedNode() const;

    // Every open row, in table order (while something is carried: that thing only).
    Offers offers() const;

    // Whether the rule of `carry` takes `node` (moved to `designPoint`) on `target`.
    static bool takes(DropRule rule, const engine::Node* node, const engine::Node* target, engine::Vec2 designPoint);

private:
    struct Row {
        std::optional<Tap> tap;
        std::optional<Carry> carry;
    };
    engine::Node* nodeOf(const Carry& c) const;
    void endCarry();

    StepRunner& steps_;
    std::vector<Row> rows_;
    int carried_ = -1;
    float liftedFrom_ = 0.f;  // the carried node's own global z before it was lifted
};

}  // namespace game
