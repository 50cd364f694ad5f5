/*
 * Tells PNG from JPEG by the leading bytes and reads width and height from the header without
 * decoding pixels. probeImage() matches the signature and passes the bytes to that format's
 * prober, which relies on the match. The size is returned as stored, not compared with
 * kMaxImageSide or kMaxImagePixels.
 */
#include "engine/textures/ImageProbe.h"

#include <cstring>

namespace engine {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }

std::optional<ImageInfo> probePng(std::span<const std::uint8_t> b) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    if (b.size() < 24 || be32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0) return std::nullopt;
    std::uint32_t w = be32(&b[16]), h = be32(&b[20]);
    // 0x7fffffff is PNG's own limit and also keeps the casts to int from going negative.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return ImageInfo{ImageFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

// Walks the segments up to the first frame header. A length counts its own two bytes but not the
// marker: with a segment at 2 of length 16, i becomes 4, then 20, the next marker.
std::optional<ImageInfo> probeJpeg(std::span<const std::uint8_t> b) {
    std::size_t i = 2;  // past SOI
    while (i + 1 < b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) { ++i; continue; }  // fill byte
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        if (i + 2 > b.size()) return std::nullopt;
        std::size_t length = be16(&b[i]);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the range but are no frame headers; C4, for one, holds Huffman
        // tables.
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            // Seven bytes cover length (2), precision (1), height (2) and width (2).
            if (length < 7 || i + 7 > b.size()) return std::nullopt;
            int h = static_cast<int>(be16(&b[i + 3])), w = static_cast<int>(be16(&b[i + 5]));
            if (w == 0 || h == 0) return std::nullopt;  // height 0 (set later by DNL) is not supported
            return ImageInfo{ImageFormat::Jpeg, w, h};
        }
        i += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageInfo> probeImage(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return probePng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return probeJpeg(bytes);
    return std::nullopt;
}

}  // namespace engine
