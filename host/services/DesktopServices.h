#pragma once
// The desktop's platform services: the real HTTP client and file downloader, the URL opener,
// the build settings and the host bridge with the desktop's stand-in host methods.

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/platform/AppConfig.h"

namespace engine {
class Engine;
class HostBridge;
}  // namespace engine

namespace host {

// On the desktop "loadAd", "showAd" and "hideAd" ("(I)V") only log (no advertisements are
// shown); "getUniqueID" ("()Ljava/lang/String;") returns loadOrCreateDeviceId(writableDir).
void registerDesktopHostMethods(engine::HostBridge& bridge, const std::string& hostClass,
                                const std::filesystem::path& writableDir);

// For tests only: a server that stalls is given up on after this many seconds (1 to 60)
// instead of the low-speed limit's 10, so the tests of hanging servers run in seconds.
inline constexpr const char* kTestStallVariable = "FAWNCARE_TEST_STALL_SECONDS";
std::optional<double> testStallSeconds();

// Installs AppConfig (as given), CurlHttpClient, CurlFileDownloader, UrlOpener and a
// HostBridge with the desktop methods under config->hostClass, in that order.
void installDesktopServices(engine::Engine& engine, std::unique_ptr<engine::AppConfig> config);

}  // namespace host
