#pragma once
// A small fixed-seed generator for the random-play tests: the same run every time, on every
// machine (the standard engines' distributions are not portable).

#include <cstdint>

namespace testing_support {

struct Dice {
    std::uint64_t state;
    std::uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    float in(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() % 10001) / 10000.f; }
};

}  // namespace testing_support
