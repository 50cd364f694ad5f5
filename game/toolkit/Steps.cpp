#include "game/toolkit/Steps.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace game {

using namespace engine;

namespace {
constexpr int kStepsTag = 0x57e9;

// Gaps between rows are taken to the microsecond: rows written as sums of waits (2.8, then
// 1.0 later) then wait exactly what was written, not a neighbouring double.
double gap(double from, double to) { return std::round((to - from) * 1e6) / 1e6; }

// The rows as one chain; rows at time 0 run inside the call with StepStart::Now. With
// `until`, the chain lasts that long after its last row.
std::unique_ptr<Action> chainOf(Steps steps, StepStart start, double until = 0.0) {
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    std::vector<std::unique_ptr<Action>> later;
    double at = 0.0;
    for (Step& step : steps) {
        if (step.at <= 0.0 && start == StepStart::Now) {
            step.run();
            continue;
        }
        if (step.at > at) {
            later.push_back(DelayTime::create(gap(at, step.at)));
            at = step.at;
        }
        later.push_back(CallFunc::create(std::move(step.run)));
    }
    if (until > at) later.push_back(DelayTime::create(gap(at, until)));
    if (later.empty()) return nullptr;
    return Sequence::create(std::move(later));
}

}  // namespace

void StepRunner::run(Steps steps, StepStart start) {
    std::unique_ptr<Action> chain = chainOf(std::move(steps), start);
    if (!chain) return;
    chain->setTag(kStepsTag);
    owner_.runAction(std::move(chain));
}

void StepRunner::repeat(Steps steps, double period) {
    const bool fits = period > 0.0 && std::all_of(steps.begin(), steps.end(), [&](const Step& s) { return s.at <= period; });
    if (!fits) {
        log("steps: a chain repeated every %.3f s must have its rows within that time; not started", period);
        return;
    }
    std::unique_ptr<Action> once = chainOf(std::move(steps), StepStart::NextFrame, period);
    auto loop = RepeatForever::create(std::move(once));
    loop->setTag(kStepsTag);
    owner_.runAction(std::move(loop));
}

void StepRunner::stop() {
    while (owner_.getActionByTag(kStepsTag)) owner_.stopActionByTag(kStepsTag);
}

bool StepRunner::running() const { return owner_.getActionByTag(kStepsTag) != nullptr; }

}  // namespace game
