/*
 * Holds the engine's generator to the C library's nrand48, draw by draw, from the starting state
 * and from four seeds, then checks that a bounded draw stays in range.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/base/Random.h"

// The engine's generator is lrand48's: the game's voice choices stay what they always were.
TEST(Random, DrawsWhatTheCLibraryDrawsUnseededAndSeeded) {
    engine::Random fresh;
    unsigned short unseeded[3] = {0x330E, 0xABCD, 0x1234};  // lrand48's state before any srand48
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(fresh.next(), nrand48(unseeded)) << "draw " << i;

    for (std::uint32_t seed : {0u, 1u, 42u, 0xFFFFFFFFu}) {
        engine::Random r;
        r.seed(seed);
        // A seed fills the two upper words above the fixed low word: 1 gives {0x330E, 1, 0}, and
        // 0xFFFFFFFF sets both to 0xFFFF.
        unsigned short st[3] = {0x330E, static_cast<unsigned short>(seed & 0xFFFF),
                                static_cast<unsigned short>(seed >> 16)};
        for (int i = 0; i < 100; ++i) ASSERT_EQ(r.next(), nrand48(st)) << "seed " << seed << " draw " << i;
    }
}

TEST(Random, BelowStaysInRangeAndIsZeroForNoChoice) {
    engine::Random r;
    for (int i = 0; i < 500; ++i) {
        int n = r.below(9);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 9);
    }
    EXPECT_EQ(r.below(0), 0);
    EXPECT_EQ(r.below(-3), 0);
}
