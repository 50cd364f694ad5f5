/*
 * Decodes a PNG in memory to tightly packed RGBA bytes with libpng's simplified API: the header
 * gives the size, then the pixels are read into a buffer of that size.
 */
#include "tests/support/LibpngReader.h"

#include <png.h>

#include <cstring>

namespace testing_support {

std::optional<LibpngPicture> readWithLibpng(std::span<const std::uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    // Must be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it: four bytes a
    // pixel, so 3 by 2 pixels need 24.
    image.format = PNG_FORMAT_RGBA;
    LibpngPicture out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace testing_support
