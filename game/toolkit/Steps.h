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
    // The chain again and again, a run every `period` seconds (each run's rows timed from its
    // own start, the first run with the next frame), until the runner is stopped; a run
    // that starts late by part of a frame takes that part from its waits, so runs do not
    // drift. Nothing when `period` is not above 0 or the last row comes after it.
    void repeat(Steps steps, double period);
    // Every chain this runner started and that has not ended.
    void stop();
    // (A repeating chain runs until it is stopped.)
    bool running() const;

private:
    engine::Node& owner_;
};

}  // namespace game
