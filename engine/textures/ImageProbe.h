#pragma once
// Format and size of a picture from its first bytes, before anything is decoded: only PNG
// and JPEG are accepted, and a picture too large to decode safely is refused up front (a
// downloaded file is outside input).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

enum class ImageFormat { Png, Jpeg };

struct ImageInfo {
    ImageFormat format = ImageFormat::Png;
    int width = 0;
    int height = 0;
};

// Largest picture decoded: 8192 on a side and 16 M pixels (64 MB as RGBA).
inline constexpr int kMaxImageSide = 8192;
inline constexpr std::int64_t kMaxImagePixels = 4096LL * 4096LL;

// nullopt when the bytes are neither PNG nor JPEG or the header is cut short or malformed.
std::optional<ImageInfo> probeImage(std::span<const std::uint8_t> bytes);

}  // namespace engine
