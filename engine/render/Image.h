#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pixels in memory: straight RGBA, 4 bytes a pixel, rows top to bottom, no padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) from the top-left, as 0xRRGGBBAA.
    std::uint32_t pixel(int x, int y) const {
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
};

}  // namespace engine
