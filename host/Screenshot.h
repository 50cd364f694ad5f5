#pragma once
// Headless screenshots: draw the current frame and save it as a PNG file.

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace host {

// The hook the headless runner calls for `screenshot FILE` (true when the file was saved).
// Empty while the program has no renderer: the runner then reports and skips screenshots.
std::function<bool(const std::string& path)> makeScreenshotHook(engine::Engine& engine);

}  // namespace host
