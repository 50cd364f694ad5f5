#pragma once
// Passing the grown-ups' gate in a test as a grown-up would: the answer of the question it
// shows, typed on the keyboard, then Enter (what the script word answer-gate does); then the
// time its panel takes to fade, so that the next touch reaches the scene again.

#include <gtest/gtest.h>

#include <string>

#include "game/grownups/GateKeeper.h"
#include "tests/support/TestEngine.h"

namespace gate_test {

constexpr int kDigit0 = 20;
constexpr int kEnter = 9;

inline void answerGate(testing_support::TestEngine& te) {
    const std::optional<int> answer = game::GateKeeper::instance().currentAnswer();
    ASSERT_TRUE(answer.has_value()) << "no gate shows a question";
    for (char digit : std::to_string(*answer)) te.key(kDigit0 + (digit - '0'));
    te.key(kEnter);
    te.advance(0.25);
}

inline bool gateShowing() { return game::GateKeeper::instance().isShowing(); }

}  // namespace gate_test
