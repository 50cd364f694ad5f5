#pragma once
// Interpolation shared by the property actions. Computed in double; progress 1 gives the end
// value exactly, so a finished action leaves no rounding behind.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::detail {

inline float lerp(float start, float end, float progress) {
    if (progress == 1.f) return end;
    return static_cast<float>(start + (double(end) - start) * progress);
}

// Rounded and clamped to 0..255 (easings overshoot).
inline std::uint8_t lerpChannel(std::uint8_t start, std::uint8_t end, float progress) {
    const double v = start + (double(end) - start) * progress;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace engine::detail
