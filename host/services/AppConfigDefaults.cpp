/*
 * Builds the application's configuration from compiled-in values with the command line's overrides
 * laid over them. The first refused address ends the work, so a caller gets a complete
 * configuration or null.
 */
#include "host/services/AppConfigDefaults.h"

#include "engine/net/WebUrl.h"

namespace host {

namespace {
// An absent value is a success and keeps the default already in `field`. A refused one leaves
// `field` untouched too.
bool apply(const std::optional<std::string>& value, const char* option, std::string& field, std::string* error) {
    if (!value) return true;
    if (std::string why = engine::checkWebUrl(*value); !why.empty()) {
        if (error) *error = std::string(option) + ": " + why;
        return false;
    }
    field = *value;
    return true;
}
}  // namespace

// Trailing slashes are cut after the checks, from default and override alike: an address ending in
// two loses both.
std::unique_ptr<engine::AppConfig> makeAppConfig(const AppConfigOverrides& overrides, std::string* error) {
    auto config = std::make_unique<engine::AppConfig>();
    config->promoServer = FAWNCARE_DEFAULT_PROMO_SERVER;
    config->privacyUrl = FAWNCARE_DEFAULT_PRIVACY_URL;
    config->packageId = FAWNCARE_DEFAULT_PACKAGE_ID;
    config->hostClass = FAWNCARE_DEFAULT_HOST_CLASS;
    if (!apply(overrides.promoServer, "--promo-server", config->promoServer, error)) return nullptr;
    if (!apply(overrides.privacyUrl, "--privacy-url", config->privacyUrl, error)) return nullptr;
    config->scanning = overrides.scanning;
    config->scanInterval = overrides.scanInterval;
    // The game appends "/mobileGameAd.xml" and the like to the base address.
    while (config->promoServer.size() > 1 && config->promoServer.back() == '/') config->promoServer.pop_back();
    return config;
}

}  // namespace host
