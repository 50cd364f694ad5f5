#pragma once
// The gate's task: a multiplication of two numbers from 4 to 9, a new one at every opening.
// The questions come from a generator of their own, seeded from the engine's seed, so a
// replay asks the same questions and no other draw of the game (the voices) moves.

#include <string>

#include "engine/base/Random.h"

namespace game {

struct GateQuestion {
    int left = 4;
    int right = 4;

    int answer() const { return left * right; }
    // "7 × 8", as the gate writes it.
    std::string text() const;
};

class GateQuestions {
public:
    static constexpr int kSmallest = 4;
    static constexpr int kLargest = 9;

    GateQuestions();

    // Never the same answer twice in a row, so that the last one cannot simply be typed again.
    GateQuestion next();

private:
    engine::Random random_;
    int lastAnswer_ = 0;
};

}  // namespace game
