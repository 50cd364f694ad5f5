#include "engine/textures/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/textures/ImageProbe.h"
#include "engine/textures/PngDecode.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string key)
    : width_(width), height_(height), rgba_(std::move(rgba)), key_(std::move(key)) {}

Texture::~Texture() {
    if (handle_ && release_) release_(handle_);
}

void Texture::setRendererHandle(void* handle, std::function<void(void*)> release) {
    if (handle_ && release_) release_(handle_);
    handle_ = handle;
    release_ = std::move(release);
}

std::shared_ptr<Texture> Texture::load(const std::string& path, const std::string& key) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!in || ec) {
        log("texture: cannot read %s", path.c_str());
        return nullptr;
    }
    if (size > kMaxFileBytes) {
        log("texture: %s is too large (%llu bytes)", path.c_str(), static_cast<unsigned long long>(size));
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) {
        log("texture: cannot read %s", path.c_str());
        return nullptr;
    }
    return decode(bytes, key, path);
}

std::shared_ptr<Texture> Texture::decode(std::span<const std::uint8_t> bytes, const std::string& key,
                                         const std::string& origin) {
    const char* what = origin.empty() ? key.c_str() : origin.c_str();
    if (bytes.size() > kMaxFileBytes) {
        log("texture: %s is too large (%zu bytes)", what, bytes.size());
        return nullptr;
    }
    auto info = probeImage(bytes);
    if (!info) {
        log("texture: %s is not a PNG or JPEG picture", what);
        return nullptr;
    }
    if (info->width > kMaxImageSide || info->height > kMaxImageSide ||
        std::int64_t(info->width) * info->height > kMaxImagePixels) {
        log("texture: %s is too large (%d x %d)", what, info->width, info->height);
        return nullptr;
    }
    if (info->format == ImageFormat::Png) {
        std::string error;
        auto png = decodePng(bytes, error);
        if (!png) {
            log("texture: cannot decode %s: %s", what, error.c_str());
            return nullptr;
        }
        return std::make_shared<Texture>(png->width, png->height, std::move(png->rgba), key);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The JPEG decoder itself: SDL_image's typed loader still picks its decoder by content,
    // and a "JPEG" holding "<svg" would reach the SVG parser.
    SDL_Surface* raw = rw ? IMG_LoadJPG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) {
        log("texture: cannot decode %s: %s", what, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        log("texture: cannot convert %s: %s", what, SDL_GetError());
        return nullptr;
    }
    const int w = rgba->w, h = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_FreeSurface(rgba);
    return std::make_shared<Texture>(w, h, std::move(pixels), key);
}

std::shared_ptr<Texture> Texture::solid(int width, int height, std::uint32_t rgba, std::string key) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(rgba >> 24);
        px[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        px[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        px[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return std::make_shared<Texture>(width, height, std::move(px), std::move(key));
}

}  // namespace engine
