#pragma once
// The grown-ups' gate as a whole: whether it is on, the lock after wrong answers, the
// questions, and the one gate showing now. Everything that leaves the game (a link) or
// opens the grown-ups' corner asks it first. One per engine (a process-wide object).
//
// On unless the run says otherwise (`--parental-gate off`, not stored) or the settings key
// "parentalGate" is false. Three wrong answers in a row shut it for 60 s of game time;
// while shut it shows a padlock and the time left instead of the keypad.

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "game/grownups/GateQuestions.h"

namespace game {

class ParentalGate;

enum class GateResult { Passed, Wrong, Closed, Off };

class GateKeeper {
public:
    static constexpr int kWrongAnswersToShut = 3;
    static constexpr double kShutSeconds = 60.0;
    static constexpr const char* kSettingKey = "parentalGate";

    static GateKeeper& instance();

    bool isOn() const;
    // The run's own value, which the settings key does not override and which is never
    // written (nullopt: follow the key).
    void setRunOverride(std::optional<bool> on) { runOverride_ = on; }

    // Shows the gate over the running scene; `done` is called exactly once with how it ended
    // (with the gate off: at once, with Off). Asked again while a gate shows, or with no
    // scene running, it ends at once as Closed.
    void ask(std::function<void(GateResult)> done);

    ParentalGate* showing() const { return showing_.get(); }
    bool isShowing() const { return showing() != nullptr; }

    bool isShut() const { return shutSecondsLeft() > 0.0; }
    double shutSecondsLeft() const;

    // The answer of the question the gate shows now, and where a grown-up taps to give it
    // (its digit keys, then the tick, in design space): what the script word answer-gate does.
    std::optional<int> currentAnswer() const;
    std::optional<std::vector<engine::Vec2>> answerTaps() const;

    // For the gate: a new question, and how each opening ended.
    GateQuestion nextQuestion() { return questions_.next(); }
    void noteResult(GateResult result);
    int wrongAnswersInARow() const { return wrongInARow_; }

private:
    std::optional<bool> runOverride_;
    GateQuestions questions_;
    engine::Handle<ParentalGate> showing_;
    int wrongInARow_ = 0;
    double shutUntil_ = 0.0;  // game time
};

}  // namespace game
