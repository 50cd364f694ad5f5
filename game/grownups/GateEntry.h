#pragma once
// The answer a grown-up types on the gate's keypad, and the verdict on it. The keypad and the
// keyboard both end here, so what a random child can reach is exactly what this allows: two
// digits at most (every answer has two), a delete, a tick that judges, a cross that closes.
// Once a verdict is reached the entry takes no more presses.

#include <string>

namespace game {

enum class GateVerdict { Waiting, Passed, Wrong, Closed };

class GateEntry {
public:
    static constexpr std::size_t kMaxDigits = 2;

    explicit GateEntry(int answer) : answer_(answer) {}

    // A digit beyond kMaxDigits is ignored (the boxes are full).
    GateVerdict typeDigit(int digit);
    GateVerdict deleteDigit();
    // Passed when the typed number is the answer; anything else, an empty entry too, is wrong.
    GateVerdict submit();
    GateVerdict close();

    const std::string& typed() const { return typed_; }
    GateVerdict verdict() const { return verdict_; }
    int answer() const { return answer_; }

private:
    int answer_;
    std::string typed_;
    GateVerdict verdict_ = GateVerdict::Waiting;
};

}  // namespace game
