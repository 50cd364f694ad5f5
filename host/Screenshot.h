#pragma once
// The script's `screenshot FILE`: draw the current frame and save it as a PNG file.

#include <functional>
#include <string>

namespace engine {
class SdlRenderer;
}

namespace host {

// The hook the runner calls for `screenshot FILE` (true when the file was saved): the
// renderer draws the current state offscreen at 960 x 640, whatever the window's size.
// Empty without a renderer: the runner then reports and skips screenshots.
std::function<bool(const std::string& path)> makeScreenshotHook(engine::SdlRenderer* renderer);

}  // namespace host
