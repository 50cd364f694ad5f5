#pragma once
// Timed steps: what an activity does after a drop, a tap or a finished job, as rows of
// (time, step), each time in seconds from the start of the chain. One runner plays the
// chains of a scene on its layer and stops them all at once (when the scene is left).

#include <functional>
#include <vector>

namespace engine {
class Node;
}

namespace game {

struct Step {
    double at;  // seconds from the chain's start
    std::function<void()> run;
};
using Steps = std::vector<Step>;

// When a chain's rows at time 0 run.
enum class StepStart {
    Now,        // at once, inside the call that starts the chain
    NextFrame,  // with the chain's first frame, like every action started now
};

class StepRunner {
public:
    // The chains run as actions of `owner` (the scene layer), which must outlive the runner's
    // use; they are stopped with the owner's actions too.
    explicit StepRunner(engine::Node& owner) : owner_(owner) {}

    // Rows are taken in order of time (rows of equal time in the order written). A step may
    // start further chains or stop this runner.
    void run(Steps steps, StepStart start = StepStart::Now);
    // Every chain this runner started and that has not ended.
    void stop();
    bool running() const;

private:
    engine::Node& owner_;
};

}  // namespace game
