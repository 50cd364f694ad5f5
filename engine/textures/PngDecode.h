#pragma once
// PNG decoding straight through libpng, reading only from the bytes given: a chunk that
// claims more than is there ends the decode with an error instead of reading on (a damaged
// or hostile picture must fail fast, never spin).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
};

// nullopt with `error` set when the bytes are not a whole, decodable PNG. The pixels go into
// `into` (its memory reused when it is large enough: decodedBytes). The common pictures (8-bit
// RGBA or RGB, not interlaced, no chunk that changes their colours) are inflated by libdeflate
// and unfiltered here, the rest decoded by libpng; both give the same pixels.
// The memory decoding a picture of this size takes at most: its RGBA and, while it is
// unfiltered in place, a byte a row.
inline std::size_t decodedBytes(int width, int height) {
    return std::size_t(width) * std::size_t(height) * 4 + std::size_t(height);
}

std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes, std::string& error,
                                        std::vector<std::uint8_t> into = {});

}  // namespace engine
