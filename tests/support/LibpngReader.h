#pragma once
// libpng's own simplified reader, as a reference the engine's PNG decoding and encoding are
// checked against.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace testing_support {

struct LibpngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// nullopt when libpng refuses the bytes.
std::optional<LibpngPicture> readWithLibpng(std::span<const std::uint8_t> bytes);

}  // namespace testing_support
