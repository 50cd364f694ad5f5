// Picture probing and decoding (PNG through libpng, JPEG through SDL_image).

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/textures/ImageProbe.h"
#include "engine/textures/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    (void)engine::probeImage(bytes);
    (void)engine::Texture::decode(bytes, "fuzz");
    return 0;
}
