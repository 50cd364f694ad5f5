#include "host/AppFactory.h"

#include "host/DemoApp.h"

namespace host {

std::unique_ptr<engine::Application> createApplication(const AppContext&) {
    return std::make_unique<DemoApp>();
}

}  // namespace host
