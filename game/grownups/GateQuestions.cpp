#include "game/grownups/GateQuestions.h"

#include <cstdint>

namespace game {

namespace {
// The engine's random source starts from engine::Random::kDefaultState (its seed); the gate's
// stream starts from that seed turned by a constant of its own, so it never runs in step with
// the voices.
constexpr std::uint32_t kGateStream = 0x6A7E5EEDu;
}  // namespace

std::string GateQuestion::text() const { return std::to_string(left) + " \xC3\x97 " + std::to_string(right); }

GateQuestions::GateQuestions() {
    random_.seed(static_cast<std::uint32_t>(engine::Random::kDefaultState >> 16) ^ kGateStream);
}

GateQuestion GateQuestions::next() {
    constexpr int kChoices = kLargest - kSmallest + 1;
    GateQuestion q;
    do {
        q.left = kSmallest + random_.below(kChoices);
        q.right = kSmallest + random_.below(kChoices);
    } while (q.answer() == lastAnswer_);
    lastAnswer_ = q.answer();
    return q;
}

}  // namespace game
