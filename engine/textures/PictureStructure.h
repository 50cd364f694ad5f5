#pragma once
// Whether a picture file holds a whole picture, told without decoding it: a PNG's chunks all
// in bounds with their checksums right, IHDR first, image data, IEND; a JPEG's headers in
// bounds up to its image data and an end marker after it. Cheap enough for every file read,
// so a damaged or cut file is refused when it is opened; what only decoding can find (a broken
// compressed stream behind right checksums) shows when the picture is first drawn.

#include <cstdint>
#include <span>
#include <string>

#include "engine/textures/ImageProbe.h"

namespace engine {

// What is wrong with the file, or "" when it looks whole.
std::string pictureStructureFault(std::span<const std::uint8_t> bytes, ImageFormat format);

}  // namespace engine
