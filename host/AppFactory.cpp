#include "host/AppFactory.h"

#include <cstdlib>
#include <string_view>

#include "host/DemoApp.h"
#include "host/FrameDemo.h"

namespace host {

// FAWNCARE_APP picks a demo instead of the game ("demo": the engine demo, "frame-demo": the
// activity frame with its overlays and the camera).
std::unique_ptr<engine::Application> createApplication(const AppContext&) {
    const char* choice = std::getenv("FAWNCARE_APP");
    if (choice && std::string_view(choice) == "frame-demo") return std::make_unique<FrameDemoApp>();
    return std::make_unique<DemoApp>();
}

}  // namespace host
