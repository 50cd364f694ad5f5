/*
 * Decides whether a question is needed, opens the gate over the running scene and counts the wrong
 * answers that lead to the timed lock. ask() hands its callback to the gate, or answers it
 * directly when no gate opens. noteResult() sets the end of the lock and shutSecondsLeft()
 * measures against it, both on the director's clock.
 */
#include "game/grownups/GateKeeper.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/grownups/ParentalGate.h"

namespace game {

using namespace engine;

namespace {
double now() { return Engine::get().director().getTime(); }
}  // namespace

GateKeeper& GateKeeper::instance() { return Engine::get().singleton<GateKeeper>(); }

bool GateKeeper::isOn() const {
    // The run's override wins over the stored key. Without a settings store, or without the key in
    // it, the gate is on.
    if (runOverride_) return *runOverride_;
    const SettingsStore* settings = Engine::get().findService<SettingsStore>();
    return settings ? settings->getBool(kSettingKey, true) : true;
}

void GateKeeper::ask(std::function<void(GateResult)> done) {
    if (!isOn()) {
        if (done) done(GateResult::Off);
        return;
    }
    Scene* scene = Engine::get().director().getRunningScene();
    if (isShowing() || !scene) {
        log("gate: %s", isShowing() ? "already open" : "no scene to show it on");
        if (done) done(GateResult::Closed);
        return;
    }
    // done is moved into the gate here, so ask() must not call it after this line.
    auto gate = ParentalGate::create(std::move(done));
    showing_ = scene->addChild(std::move(gate), ParentalGate::kLocalZ);
}

double GateKeeper::shutSecondsLeft() const {
    const double left = shutUntil_ - now();
    return left > 0.0 ? left : 0.0;
}

std::optional<int> GateKeeper::currentAnswer() const {
    const ParentalGate* gate = showing();
    if (!gate) return std::nullopt;
    return gate->currentAnswer();
}

std::optional<std::vector<Vec2>> GateKeeper::answerTaps() const {
    const ParentalGate* gate = showing();
    if (!gate) return std::nullopt;
    return gate->answerTaps();
}

void GateKeeper::noteResult(GateResult result) {
    // Closed and Off leave the count alone: wrong, closed, wrong makes two in a row, not one.
    if (result == GateResult::Passed) {
        wrongInARow_ = 0;
    } else if (result == GateResult::Wrong && ++wrongInARow_ >= kWrongAnswersToShut) {
        wrongInARow_ = 0;
        // A third wrong answer at 100 s sets the end to 160 s, so at 130 s there are 30 s left.
        // The count is back at zero, so the next lock takes three more wrong answers.
        shutUntil_ = now() + kShutSeconds;
        log("gate: shut for %.0f s after %d wrong answers", kShutSeconds, kWrongAnswersToShut);
    }
}

}  // namespace game
