#include "engine/textures/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"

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
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        log("texture: cannot decode %s: %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        log("texture: cannot convert %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    const int w = rgba->w, h = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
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
