#pragma once
// An action of zero length: it acts once, in the step that reaches it, and hands the whole
// step on to whatever follows. Seeking back and forth (under an easing) acts only once per run.

#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionInstant : public ActionInterval {
public:
    ActionInstant() : ActionInterval(0.0) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    // The one thing the action does; the target may be null (never bound).
    virtual void execute() = 0;

private:
    bool executed_ = false;
};

}  // namespace engine
