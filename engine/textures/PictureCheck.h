#pragma once
// Whether a file is a picture the game can show: a PNG or JPEG within the size limits that
// decodes. Used on downloads before they replace a picture on disk.

#include <string>

namespace engine {

// Why `path` is not a usable picture, or "" when it is.
std::string pictureFileFault(const std::string& path);

}  // namespace engine
