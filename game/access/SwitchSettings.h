#pragma once
// How the switch plays (scanning, its interval, the latch) as settings keys, with their
// defaults and limits: the grown-ups' corner writes them, the access layer reads them.
//
// The scan interval is kept as decimal text ("1.5"): the settings store holds no fractions.

#include <string>

namespace engine {
class SettingsStore;
}

namespace game {

struct SwitchAccess {
    static constexpr const char* kScanningKey = "switchScanning";     // bool
    static constexpr const char* kIntervalKey = "switchScanInterval";  // seconds, as text
    static constexpr const char* kLatchKey = "switchLatch";            // bool
    static constexpr double kShortestInterval = 0.5;
    static constexpr double kLongestInterval = 5.0;
    static constexpr double kIntervalStep = 0.5;  // what the corner's - and + change

    bool scanning = false;      // the ring moves by itself from one offer to the next
    double scanInterval = 1.5;  // seconds between two moves, kShortestInterval..kLongestInterval
    bool latch = false;         // one press starts a rub or a paint, the next one stops it

    // What the store holds; an interval that is no number gives the default, one out of
    // range the nearest limit.
    static SwitchAccess read(const engine::SettingsStore& settings);
    static double clampInterval(double seconds);
    // "1.5", "0.5", "5"
    static std::string intervalText(double seconds);
    static void writeInterval(engine::SettingsStore& settings, double seconds);
};

}  // namespace game
