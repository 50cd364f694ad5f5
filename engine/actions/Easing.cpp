/*
 * Pure functions from progress to eased progress, plus a table that links each kind to its name.
 * ease() picks the curve by kind, and both name lookups search the same table, so a new kind needs
 * a case in the switch and a row there.
 */
#include "engine/actions/Easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

// The halves meet at t = 0.5: the first tends to 4 * 0.125 = 0.5, and the second has u = -1,
// giving -0.5 + 1 = 0.5.
float easeCubicInOut(float t) {
    if (t < 0.5f) return 4.f * t * t * t;
    const float u = 2.f * t - 2.f;
    return 0.5f * u * u * u + 1.f;
}

float easeCubicOut(float t) {
    const float u = t - 1.f;
    return u * u * u + 1.f;
}

float easeExpoInOut(float t) {
    // The formula would give about 0.0005 at 0 and 0.9995 at 1, so both ends are pinned.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    if (t < 0.5f) return 0.5f * std::exp2(20.f * t - 10.f);
    return 1.f - 0.5f * std::exp2(10.f - 20.f * t);
}

float easeElasticInOut(float t, float period) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // The period is a divisor below, so zero or less falls back to the default.
    if (period <= 0.f) period = kDefaultElasticPeriod;
    const float shift = period / 4.f;
    const float w = 2.f * std::numbers::pi_v<float> / period;
    const float u = 2.f * t - 1.f;
    if (u < 0.f) return -0.5f * std::exp2(10.f * u) * std::sin((u - shift) * w);
    return 0.5f * std::exp2(-10.f * u) * std::sin((u - shift) * w) + 1.f;
}

float easeBounceOut(float t) {
    // Four arcs of one parabola, each lower than the last.
    constexpr float k = 7.5625f;
    // k is d squared, so neighbouring arcs meet at 1: at t = 1/d the first gives 1 and the second
    // 0.25 + 0.75.
    constexpr float d = 2.75f;
    if (t < 1.f / d) return k * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float easeBounceInOut(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // The first half is the bounce reversed and flipped, scaled to 0..0.5.
    if (t < 0.5f) return 0.5f * (1.f - easeBounceOut(1.f - 2.f * t));
    return 0.5f * easeBounceOut(2.f * t - 1.f) + 0.5f;
}

float ease(EaseKind kind, float t) {
    switch (kind) {
        case EaseKind::Linear: return t;
        case EaseKind::CubicInOut: return easeCubicInOut(t);
        case EaseKind::CubicOut: return easeCubicOut(t);
        case EaseKind::ExpoInOut: return easeExpoInOut(t);
        case EaseKind::ElasticInOut: return easeElasticInOut(t);
        case EaseKind::BounceInOut: return easeBounceInOut(t);
    }
    // Reached only by a value outside the enumerators.
    return t;
}

namespace {
constexpr std::array<std::pair<std::string_view, EaseKind>, 6> kNames{{
    {"linear", EaseKind::Linear},
    {"cubicInOut", EaseKind::CubicInOut},
    {"cubicOut", EaseKind::CubicOut},
    {"expoInOut", EaseKind::ExpoInOut},
    {"elasticInOut", EaseKind::ElasticInOut},
    {"bounceInOut", EaseKind::BounceInOut},
}};
}  // namespace

std::optional<EaseKind> easeKindFromName(std::string_view name) {
    // The match is exact, including case.
    for (const auto& [n, k] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

std::string_view easeKindName(EaseKind kind) {
    for (const auto& [n, k] : kNames)
        if (k == kind) return n;
    return "linear";
}

}  // namespace engine
