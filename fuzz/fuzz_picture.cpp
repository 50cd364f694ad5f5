// Picture probing and decoding (PNG through libpng, JPEG through libjpeg): decoded at once,
// and opened from the header with the whole-file check, then decoded on first use.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/textures/ImageProbe.h"
#include "engine/textures/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    (void)engine::probeImage(bytes);
    (void)engine::Texture::decode(bytes, "fuzz");
    if (auto opened = engine::Texture::open(std::make_shared<const std::vector<std::uint8_t>>(data, data + size),
                                            "fuzz", "fuzz")) {
        const auto& px = opened->pixels();
        if (!px.empty() && px.size() != std::size_t(opened->width()) * opened->height() * 4) __builtin_trap();
    }
    return 0;
}
