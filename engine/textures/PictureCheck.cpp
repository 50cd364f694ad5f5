/*
 * Checks a file cheapest test first, from size through reading and header to a full decode, and
 * returns the first failure's reason.
 */
#include "engine/textures/PictureCheck.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/textures/ImageProbe.h"
#include "engine/textures/Texture.h"

namespace engine {

std::string pictureFileFault(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return "cannot be read";
    if (size > Texture::kMaxFileBytes) return "too large for a picture";
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that shrank after its size was taken. An empty file passes here and is turned
    // down by probeImage().
    if (!in || static_cast<std::size_t>(in.gcount()) != bytes.size()) return "cannot be read";
    if (!probeImage(bytes)) return "not a PNG or JPEG picture";
    if (!Texture::decode(bytes, path)) return "the picture cannot be decoded";
    return {};
}

}  // namespace engine
