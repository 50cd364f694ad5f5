#pragma once
// Build settings the game reads: where the promotion feeds and the privacy page live, the
// app's package identifier (store links) and the host activity's class path (host bridge).
// The host makes it from the compiled defaults and the command line; these defaults are the
// build's own and hold when no host set anything.

#include <optional>
#include <string>

#include "engine/core/Service.h"

namespace engine {

struct AppConfig : Service {
    std::string promoServer = "http://127.0.0.1:8765";                     // no trailing '/'
    std::string privacyUrl = "http://127.0.0.1:8765/privacy-mobile.html";  // the privacy page
    std::string packageId = "org.fawncare.game";                           // as in market://details?id=
    std::string hostClass = "org/fawncare/game/AppActivity";               // class path of the host activity
    // Switch scanning for this run, over the stored setting (unset: the setting holds).
    std::optional<bool> scanning;
    std::optional<double> scanInterval;  // seconds between two steps of the ring
};

}  // namespace engine
