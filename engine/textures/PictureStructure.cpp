/*
 * Checks that a picture file is whole without decoding its pixels, and returns a reason or an
 * empty string. PNG chunks are walked up to IEND, JPEG segments up to the first scan, after which
 * an end marker is sought. The bytes must already be known to start with the format's signature:
 * neither walk tests it.
 */
#include "engine/textures/PictureStructure.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::string pngFault(std::span<const std::uint8_t> b) {
    std::size_t at = 8;  // past the signature
    bool first = true, imageData = false;
    while (true) {
        // Length, type and checksum take 4 bytes each. `at` never passes the end, so the
        // subtraction cannot wrap.
        if (b.size() - at < 12) return "cut short";
        const std::uint32_t length = be32(&b[at]);
        if (length > 0x7fffffffu || length > b.size() - at - 12) return "a chunk runs past the end";
        const std::uint8_t* type = &b[at + 4];
        // The checksum covers type and data but not the length field, hence length + 4.
        const auto crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), type, length + 4));
        if (crc != be32(&b[at + 8 + length])) return "a chunk's checksum is wrong";
        if (first && std::memcmp(type, "IHDR", 4) != 0) return "no header chunk first";
        first = false;
        if (std::memcmp(type, "IDAT", 4) == 0) imageData = true;
        if (std::memcmp(type, "IEND", 4) == 0) return imageData ? "" : "no image data";
        // A header chunk at 8 with 13 data bytes puts the next chunk at 33.
        at += 12 + length;
    }
}

std::string jpegFault(std::span<const std::uint8_t> b) {
    std::size_t i = 2;  // past SOI
    while (true) {
        if (i + 4 > b.size()) return "cut short";
        if (b[i] != 0xFF) return "a header is damaged";
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) { ++i; continue; }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { i += 2; continue; }
        if (marker == 0xD9) return "no image data";
        const std::size_t length = (std::size_t(b[i + 2]) << 8) | b[i + 3];
        // The length includes its own two bytes, so less than 2 is impossible.
        if (length < 2 || i + 2 + length > b.size()) return "a header runs past the end";
        i += 2 + length;
        if (marker == 0xDA) break;  // the image data follows its header
    }
    // An end marker after the image data (a cut file has none); padding after it is allowed.
    const std::uint8_t* data = b.data() + i;
    const std::size_t rest = b.size() - i;
    // Searched from the end, where the marker normally is; j >= 2 keeps both reads inside the
    // data.
    for (std::size_t j = rest; j >= 2; --j)
        if (data[j - 2] == 0xFF && data[j - 1] == 0xD9) return "";
    return "cut short";
}

}  // namespace

std::string pictureStructureFault(std::span<const std::uint8_t> bytes, ImageFormat format) {
    return format == ImageFormat::Png ? pngFault(bytes) : jpegFault(bytes);
}

}  // namespace engine
