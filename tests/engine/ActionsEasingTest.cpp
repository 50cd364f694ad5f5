/*
 * Checks the easing curves as plain functions of a fraction from 0 to 1, without nodes, actions or
 * a running engine. A table of points pins the shape of each kind through engine::ease, with a
 * small tolerance, while the ends are compared exactly. Sweeps in steps of 1/1000 then look for
 * steps backwards or out of range between those points. The remaining tests cover the names of the
 * kinds and the period of the elastic curve. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/Easing.h"

using engine::EaseKind;

namespace {

// One point on a curve: t is the fraction of time gone and expected the fraction of the way
// covered, which may lie outside 0 to 1 for the elastic kind.
struct EaseCase {
    EaseKind kind;
    float t;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

// The table values are exact, such as 4 * 0.25^3 = 0.0625 for CubicInOut at 0.25, but float
// arithmetic need not hit them exactly, hence the tolerance. The kind and t are printed because
// the test's own name holds neither.
TEST_P(EaseValues, MatchesTheCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(engine::ease(c.kind, c.t), c.expected, 2e-5f)
        << engine::easeKindName(c.kind) << " at " << c.t;
}

// Reference values worked out by hand from the curves' definitions.
INSTANTIATE_TEST_SUITE_P(
    KeyPoints, EaseValues,
    ::testing::Values(
        EaseCase{EaseKind::Linear, 0.f, 0.f}, EaseCase{EaseKind::Linear, 0.25f, 0.25f},
        EaseCase{EaseKind::Linear, 0.5f, 0.5f}, EaseCase{EaseKind::Linear, 0.75f, 0.75f},
        EaseCase{EaseKind::Linear, 1.f, 1.f},
        EaseCase{EaseKind::CubicInOut, 0.f, 0.f}, EaseCase{EaseKind::CubicInOut, 0.25f, 0.0625f},
        EaseCase{EaseKind::CubicInOut, 0.5f, 0.5f}, EaseCase{EaseKind::CubicInOut, 0.75f, 0.9375f},
        EaseCase{EaseKind::CubicInOut, 1.f, 1.f},
        EaseCase{EaseKind::CubicOut, 0.f, 0.f}, EaseCase{EaseKind::CubicOut, 0.25f, 0.578125f},
        EaseCase{EaseKind::CubicOut, 0.5f, 0.875f}, EaseCase{EaseKind::CubicOut, 0.75f, 0.984375f},
        EaseCase{EaseKind::CubicOut, 1.f, 1.f},
        EaseCase{EaseKind::ExpoInOut, 0.f, 0.f}, EaseCase{EaseKind::ExpoInOut, 0.25f, 0.015625f},
        EaseCase{EaseKind::ExpoInOut, 0.5f, 0.5f}, EaseCase{EaseKind::ExpoInOut, 0.75f, 0.984375f},
        EaseCase{EaseKind::ExpoInOut, 1.f, 1.f},
        // Period 0.3: the sine peaks exactly at these points, so the values are powers of two.
        EaseCase{EaseKind::ElasticInOut, 0.f, 0.f}, EaseCase{EaseKind::ElasticInOut, 0.25f, -0.0078125f},
        EaseCase{EaseKind::ElasticInOut, 0.4f, -0.0625f}, EaseCase{EaseKind::ElasticInOut, 0.5f, 0.5f},
        EaseCase{EaseKind::ElasticInOut, 0.6f, 1.0625f}, EaseCase{EaseKind::ElasticInOut, 0.75f, 1.0078125f},
        EaseCase{EaseKind::ElasticInOut, 1.f, 1.f},
        EaseCase{EaseKind::BounceInOut, 0.f, 0.f}, EaseCase{EaseKind::BounceInOut, 0.1f, 0.03f},
        EaseCase{EaseKind::BounceInOut, 0.25f, 0.1171875f}, EaseCase{EaseKind::BounceInOut, 0.5f, 0.5f},
        EaseCase{EaseKind::BounceInOut, 0.75f, 0.8828125f}, EaseCase{EaseKind::BounceInOut, 0.9f, 0.97f},
        EaseCase{EaseKind::BounceInOut, 1.f, 1.f}));

// No tolerance here: an action that ends on 0.99999 of its way would miss its end value, and in an
// endless loop such misses would add up.
TEST(Easing, EndsAreExactForEveryKind) {
    for (EaseKind k : {EaseKind::Linear, EaseKind::CubicInOut, EaseKind::CubicOut, EaseKind::ExpoInOut,
                       EaseKind::ElasticInOut, EaseKind::BounceInOut}) {
        EXPECT_EQ(engine::ease(k, 0.f), 0.f) << engine::easeKindName(k);
        EXPECT_EQ(engine::ease(k, 1.f), 1.f) << engine::easeKindName(k);
    }
}

// ElasticInOut and BounceInOut are left out because they do turn back on their way; the elastic
// curve is at -0.0625 at 0.4, for example.
TEST(Easing, MonotoneCurvesNeverGoBack) {
    for (EaseKind k : {EaseKind::CubicInOut, EaseKind::CubicOut, EaseKind::ExpoInOut}) {
        // Starting from 0 also makes the first comparison catch a curve that dips below its start.
        float last = 0.f;
        for (int i = 1; i <= 1000; ++i) {
            const float v = engine::ease(k, i / 1000.f);
            EXPECT_GE(v, last) << engine::easeKindName(k) << " at " << i;
            last = v;
        }
    }
}

// The curve may go up and down but not past its ends. The margin of 1e-6 allows for float
// rounding.
TEST(Easing, BounceStaysWithinRange) {
    for (int i = 0; i <= 1000; ++i) {
        const float v = engine::easeBounceInOut(i / 1000.f);
        EXPECT_GE(v, -1e-6f);
        EXPECT_LE(v, 1.f + 1e-6f);
    }
}

TEST(Easing, NamesRoundTripAndUnknownNamesGiveNothing) {
    for (EaseKind k : {EaseKind::Linear, EaseKind::CubicInOut, EaseKind::CubicOut, EaseKind::ExpoInOut,
                       EaseKind::ElasticInOut, EaseKind::BounceInOut})
        EXPECT_EQ(engine::easeKindFromName(engine::easeKindName(k)), k);
    // The round trip alone would pass with any set of distinct names, so this pins one actual
    // spelling.
    EXPECT_EQ(engine::easeKindFromName("cubicInOut"), EaseKind::CubicInOut);
    // Near misses: matching is exact, so a capital letter, a shortened name or a trailing space is
    // not forgiven.
    for (const char* bad : {"", "Linear", "cubic", "bounceInOut ", "easeInOut"})
        EXPECT_FALSE(engine::easeKindFromName(bad).has_value()) << '"' << bad << '"';
}

TEST(Easing, ElasticPeriodChangesTheWobble) {
    // Taken at 0.3, between the ends, since 0 and 1 give the same result whatever the shape.
    EXPECT_NE(engine::easeElasticInOut(0.3f, 0.3f), engine::easeElasticInOut(0.3f, 0.45f));
    // A period of zero or less falls back to the default rather than dividing by zero.
    EXPECT_EQ(engine::easeElasticInOut(0.3f, 0.f), engine::easeElasticInOut(0.3f));
}

}  // namespace
