#pragma once
// Typed reads of scene-file JSON values. Each returns false when the value has the wrong
// shape; numbers are clamped to a sane range before narrowing (a fuzzed 1e300 must not
// overflow a float or an int).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <nlohmann/json.hpp>

namespace engine::jsonfields {

inline constexpr double kMaxMagnitude = 1e9;

inline bool readNumber(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    out = static_cast<float>(std::clamp(v.get<double>(), -kMaxMagnitude, kMaxMagnitude));
    return true;
}

inline bool readInt(const nlohmann::json& v, int& out) {
    if (!v.is_number()) return false;
    double d = std::clamp(v.get<double>(), -kMaxMagnitude, kMaxMagnitude);
    out = static_cast<int>(std::lround(d));
    return true;
}

template <std::size_t N>
bool readNumbers(const nlohmann::json& v, std::size_t count, std::array<float, N>& out) {
    if (!v.is_array() || v.size() != count || count > N) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!readNumber(v[i], out[i])) return false;
    return true;
}

inline float clampByte(float v) { return std::clamp(v, 0.f, 255.f); }

}  // namespace engine::jsonfields
