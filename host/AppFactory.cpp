#include "host/AppFactory.h"

#include <cstdlib>
#include <string_view>

#include "game/app/GameApp.h"
#include "host/DemoApp.h"
#include "host/FrameDemo.h"

namespace host {

// The game, unless FAWNCARE_APP picks a demo ("demo": the engine demo, "frame-demo": the
// activity frame with its overlays and the camera).
std::unique_ptr<engine::Application> createApplication(const AppContext&) {
    const char* choice = std::getenv("FAWNCARE_APP");
    const std::string_view app = choice ? choice : "";
    if (app == "demo") return std::make_unique<DemoApp>();
    if (app == "frame-demo") return std::make_unique<FrameDemoApp>();
    return game::createGameApp();
}

}  // namespace host
