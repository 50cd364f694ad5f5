#pragma once
// The engine's random source: the 48-bit linear congruential generator of the C library's
// lrand48, kept per engine so tests never share hidden state. Unseeded it starts where an
// unseeded lrand48 does, so a run draws the same numbers as the game always has.
#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr std::uint64_t kDefaultState = 0x1234ABCD330EULL;

    // Like srand48: the high 32 bits of the state from `seed`, the low 16 bits 0x330E.
    void seed(std::uint32_t seed) { state_ = (std::uint64_t(seed) << 16) | 0x330EULL; }
    // Like lrand48: a number in [0, 2^31).
    long next() {
        state_ = (state_ * 0x5DEECE66DULL + 0xBULL) & ((std::uint64_t(1) << 48) - 1);
        return long(state_ >> 17);
    }
    // next() % count; 0 when count is not positive.
    int below(int count) { return count > 0 ? int(next() % count) : 0; }

private:
    std::uint64_t state_ = kDefaultState;
};

}  // namespace engine
