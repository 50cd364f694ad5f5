#include "host/Screenshot.h"

namespace host {

std::function<bool(const std::string&)> makeScreenshotHook(engine::Engine&) { return {}; }

}  // namespace host
