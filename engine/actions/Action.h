#pragma once
// Base of every action. Actions are owned by the engine's action manager once run on a node;
// callers that keep one across frames hold a Handle, which turns null when it finishes or
// is stopped.
// Time is in seconds (double, so long chains do not drift).

#include <memory>

#include "engine/base/Handle.h"
#include "engine/nodes/Node.h"

namespace engine {

class Action : public Trackable {
public:
    virtual ~Action() = default;

    // Binds the action to its target and rewinds it to the start.
    virtual void startWithTarget(Node* target) { target_ = target; cancelled_ = false; }
    // Advances by dt seconds. Returns the part of dt that was left over because the action
    // finished inside this step (0 while it keeps running), so a sequence can hand it on.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // A copy in its initial state, not bound to a target (used by repeats).
    virtual std::unique_ptr<Action> clone() const = 0;
    // Total duration in seconds; 0 for instant actions; infinite ones return a negative value.
    virtual double getDuration() const { return 0.0; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Set by the action manager when the action is stopped, possibly from inside its own
    // step (a callback stopping its node's actions); composites must stop advancing then.
    bool isCancelled() const { return cancelled_; }
    virtual void cancel() { cancelled_ = true; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
    bool cancelled_ = false;
};

}  // namespace engine
