#pragma once
// The build settings of this build (compiled in from CMake) with the command line's overrides.

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/AppConfig.h"

namespace host {

struct AppConfigOverrides {
    std::optional<std::string> promoServer = std::nullopt;  // --promo-server URL
    std::optional<std::string> privacyUrl = std::nullopt;   // --privacy-url URL
    std::optional<bool> scanning = std::nullopt;            // --scanning on|off
    std::optional<double> scanInterval = std::nullopt;      // --scan-interval S
};

// The compiled defaults, then the overrides. An override must be an http or https address;
// otherwise the result is nullptr and `error` (when given) says which one and why.
std::unique_ptr<engine::AppConfig> makeAppConfig(const AppConfigOverrides& overrides = {},
                                                 std::string* error = nullptr);

}  // namespace host
