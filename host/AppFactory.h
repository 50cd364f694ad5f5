#pragma once
// The one place that decides which application the program runs: the game's GameApp, or
// one of the demos (FAWNCARE_APP=demo or frame-demo).

#include <memory>
#include <string>

namespace engine {
class Application;
class Engine;
}  // namespace engine

namespace host {

struct AppContext {
    engine::Engine& engine;
    std::string promoServer;  // base address of the promotion feeds
    std::string privacyUrl;   // the privacy page
};

std::unique_ptr<engine::Application> createApplication(const AppContext& context);

}  // namespace host
