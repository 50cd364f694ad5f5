#include "host/Screenshot.h"

#include "engine/render/SdlRenderer.h"

namespace host {

std::function<bool(const std::string&)> makeScreenshotHook(engine::SdlRenderer* renderer) {
    if (!renderer) return {};
    return [renderer](const std::string& path) { return renderer->saveScreenshot(path); };
}

}  // namespace host
