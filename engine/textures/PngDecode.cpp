/*
 * Decodes a PNG in two steps through libpng's simplified API: the header is read first, and pixel
 * memory is sized and filled only once the dimensions have passed the limits. Each failing exit
 * sets `error` and frees the libpng image before returning nullopt.
 */
#include "engine/textures/PngDecode.h"

#include <png.h>

#include <cstring>

#include "engine/textures/ImageProbe.h"

namespace engine {

std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes, std::string& error,
                                        std::vector<std::uint8_t> into) {
    // libpng's memory reader stops with an error at the end of the data.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // Checked before the resize below, because the header's numbers decide how much memory that
    // takes. The product is formed in 64 bits so it cannot wrap.
    if (image.width == 0 || image.height == 0 || image.width > std::uint32_t(kMaxImageSide) ||
        image.height > std::uint32_t(kMaxImageSide) ||
        std::int64_t(image.width) * image.height > kMaxImagePixels) {
        error = "picture too large";
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedPicture out;
    out.rgba = std::move(into);
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // The byte count depends on the format set above: 10 x 5 pixels in RGBA take 200 bytes.
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    png_image_free(&image);
    return out;
}

}  // namespace engine
