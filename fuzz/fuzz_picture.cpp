// Pictures (PNG through libpng, JPEG through libjpeg): probed, decoded at once, and opened
// with the display's check then decoded on first use; and the download gate's check, which
// must never keep a file the display then refuses or shows as nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/textures/ImageProbe.h"
#include "engine/textures/PictureCheck.h"
#include "engine/textures/Texture.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    (void)engine::probeImage(bytes);
    (void)engine::Texture::decode(bytes, "fuzz");
    const bool kept = engine::pictureFileFault(fuzz::writeInput("download.jpg", data, size)).empty();
    auto opened =
        engine::Texture::open(std::make_shared<const std::vector<std::uint8_t>>(data, data + size), "fuzz", "fuzz");
    if (kept && !opened) __builtin_trap();  // the gate kept what the display refuses
    if (opened) {
        const auto& px = opened->pixels();
        if (!px.empty() && px.size() != std::size_t(opened->width()) * opened->height() * 4) __builtin_trap();
        if (kept && px.empty()) __builtin_trap();  // kept, and shows nothing
    }
    return 0;
}
