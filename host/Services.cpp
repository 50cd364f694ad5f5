#include "host/Services.h"

#include "engine/core/Engine.h"

namespace host {

ServiceSettings buildServiceSettings() {
    ServiceSettings s;
    s.promoServer = FAWNCARE_DEFAULT_PROMO_SERVER;
    s.privacyUrl = FAWNCARE_DEFAULT_PRIVACY_URL;
    s.packageId = FAWNCARE_DEFAULT_PACKAGE_ID;
    s.hostClass = FAWNCARE_DEFAULT_HOST_CLASS;
    return s;
}

void installServices(engine::Engine& /*engine*/, const ServiceSettings& /*settings*/) {
    // Each service goes in with engine.setService<Interface>(backend), in the order they
    // depend on each other (the settings store first). The headless loop waits on every
    // installed service's pending work before each frame.
}

}  // namespace host
