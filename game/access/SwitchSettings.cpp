/*
 * Reads the switch's settings from the store and turns the scan interval into short text and back,
 * held to its limits both ways.
 */
#include "game/access/SwitchSettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/storage/SettingsStore.h"

namespace game {

SwitchAccess SwitchAccess::read(const engine::SettingsStore& settings) {
    SwitchAccess out;
    out.scanning = settings.getBool(kScanningKey, out.scanning);
    out.latch = settings.getBool(kLatchKey, out.latch);
    const std::string text = settings.getString(kIntervalKey, "");
    double seconds = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    // The whole text must be a number: "1.5s" stops short of the end and keeps the default, while
    // "9" is read and clamped to 5.
    if (!text.empty() && ec == std::errc() && ptr == end && std::isfinite(seconds))
        out.scanInterval = clampInterval(seconds);
    return out;
}

double SwitchAccess::clampInterval(double seconds) {
    // NaN compares false with both limits and would pass through the line below, so it gives the
    // default, as infinity does.
    if (!std::isfinite(seconds)) return SwitchAccess{}.scanInterval;
    return seconds < kShortestInterval ? kShortestInterval : seconds > kLongestInterval ? kLongestInterval : seconds;
}

std::string SwitchAccess::intervalText(double seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", clampInterval(seconds));
    std::string out = text;
    // Whole seconds lose their fraction: "2.0" becomes "2".
    if (out.ends_with(".0")) out.resize(out.size() - 2);
    return out;
}

void SwitchAccess::writeInterval(engine::SettingsStore& settings, double seconds) {
    settings.setString(kIntervalKey, intervalText(seconds));
}

}  // namespace game
