#pragma once
// The engine services the program installs before the application launches: the settings
// store, audio, HTTP and downloads, URL opener, screen capture, host-app bridge. Every
// service is installed here and nowhere else, headless or windowed.

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace host {

struct ServiceSettings {
    bool headless = true;     // silent audio, no device
    std::string promoServer;  // base address of the promotion feeds
    std::string privacyUrl;
    std::string packageId;    // the app's package identifier
    std::string hostClass;    // class path of the host activity
};

// The build settings (promotion server, privacy page, package identifier, host class).
ServiceSettings buildServiceSettings();

void installServices(engine::Engine& engine, const ServiceSettings& settings);

}  // namespace host
