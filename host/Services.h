#pragma once
// The engine services the program installs before the application launches, headless or
// windowed, and nowhere else: the settings store, audio, the desktop platform services
// (build settings, HTTP, downloads, URL opener, host bridge) and screen capture.

#include <string>

#include "host/services/AppConfigDefaults.h"

namespace engine {
class Engine;
}

namespace host {

struct ServiceSettings {
    bool headless = true;            // silent audio, no device
    AppConfigOverrides overrides;    // --promo-server, --privacy-url
};

// In the order they depend on each other: the SQLite settings store in the writable folder
// first (the others may read settings), audio (silent headless or without a device), the
// desktop services, screen capture. False, with `error` saying why, when an override is
// refused; nothing is installed then.
bool installServices(engine::Engine& engine, const ServiceSettings& settings, std::string* error = nullptr);

// Stores what the settings store still holds unsaved; every normal end of the program calls
// it. False (and a log line) where some value could not be kept.
bool flushSettings(engine::Engine& engine);

}  // namespace host
