#pragma once
// Easing curves by kind and by name, shared by eased actions and timelines. Each maps a
// progress 0..1 to an eased progress with ease(k, 0) == 0 and ease(k, 1) == 1; elastic
// curves overshoot in between.

#include <optional>
#include <string_view>

namespace engine {

enum class EaseKind {
    Linear,
    CubicInOut,
    CubicOut,
    ExpoInOut,
    ElasticInOut,
    BounceInOut,
};

inline constexpr float kDefaultElasticPeriod = 0.3f;

float ease(EaseKind kind, float t);

float easeCubicInOut(float t);
float easeCubicOut(float t);
float easeExpoInOut(float t);
float easeElasticInOut(float t, float period = kDefaultElasticPeriod);
float easeBounceOut(float t);
float easeBounceInOut(float t);

// "linear", "cubicInOut", "cubicOut", "expoInOut", "elasticInOut", "bounceInOut";
// nothing for any other name.
std::optional<EaseKind> easeKindFromName(std::string_view name);
std::string_view easeKindName(EaseKind kind);

}  // namespace engine
