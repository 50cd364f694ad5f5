#include "engine/render/TextureUploads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"
#include "engine/textures/Texture.h"

namespace engine {

const Upload* TextureUploads::find(const SdlRenderer* owner) {
    for (std::size_t i = 0; i < copies.size();) {
        if (!copies[i].owner) {
            copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (copies[i].owner == owner) return &copies[i].upload;
        ++i;
    }
    return nullptr;
}

void TextureUploads::release(void* handle) {
    auto* uploads = static_cast<TextureUploads*>(handle);
    for (const Copy& c : uploads->copies)
        if (c.upload.texture && c.owner) SDL_DestroyTexture(c.upload.texture);
    delete uploads;
}

namespace {

// A picture's pixels as 0xAARRGGBB words: from straight RGBA, or white with a byte of alpha a
// pixel (text).
struct Pixels {
    const std::uint8_t* bytes;
    bool whiteWithAlpha;

    std::uint32_t word(std::size_t i) const {
        if (whiteWithAlpha) return std::uint32_t{bytes[i]} << 24 | 0xffffffu;
        const std::uint8_t* p = bytes + i * 4;
        return std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
    bool anySeeThrough(std::size_t count) const {
        const std::size_t step = whiteWithAlpha ? 1 : 4;
        for (std::size_t i = whiteWithAlpha ? 0 : 3; i < count * step; i += step)
            if (bytes[i] != 0xff) return true;
        return false;
    }
};

// To words in `to` (rows `pitch` words apart), noting whether any pixel is see-through or
// differs from the first.
void toWords(const Pixels& from, int w, int h, std::uint32_t* to, std::size_t pitch, Upload& made) {
    std::uint32_t alphas = 0xffu << 24, differs = 0;
    const std::uint32_t first = from.word(0);
    std::size_t i = 0;
    for (int y = 0; y < h; ++y, to += pitch) {
        for (int x = 0; x < w; ++x, ++i) {
            const std::uint32_t argb = from.word(i);
            to[x] = argb;
            alphas &= argb;
            differs |= argb ^ first;
        }
    }
    made.opaque = (alphas >> 24) == 0xff;
    made.uniform = differs == 0;
    made.colour = {static_cast<std::uint8_t>(first >> 16), static_cast<std::uint8_t>(first >> 8),
                   static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(first >> 24)};
}

}  // namespace

Upload uploadTexture(SDL_Renderer* renderer, const Texture& texture, UploadAccess access,
                     std::vector<std::uint32_t>& scratch) {
    Upload made;
    const int w = texture.width(), h = texture.height();
    const std::size_t count = static_cast<std::size_t>(w > 0 ? w : 0) * static_cast<std::size_t>(h > 0 ? h : 0);
    Pixels from{nullptr, false};
    if (const std::vector<std::uint8_t>* alpha = texture.whiteAlpha()) {
        if (count == 0 || alpha->size() < count) return made;
        from = {alpha->data(), true};
    } else {
        const std::vector<std::uint8_t>& rgba = texture.pixels();
        if (count == 0 || rgba.size() < count * 4) return made;
        from = {rgba.data(), false};
    }
    static std::atomic<std::uint64_t> serials{0};
    made.serial = ++serials;

    // The same words serve both layouts: RGB888 ignores the top byte.
    auto create = [&](bool opaque, int textureAccess) {
        made.texture = SDL_CreateTexture(renderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                         textureAccess, w, h);
        return made.texture != nullptr;
    };
    void* locked = nullptr;
    int pitch = 0;
    if (access == UploadAccess::Streaming) {
        // The words go straight into the texture's own memory: no copy on the way, and no
        // scratch of the picture's size (freshly mapped memory costs as much again to touch).
        // Whether it is opaque picks the layout first.
        if (create(!from.anySeeThrough(count), SDL_TEXTUREACCESS_STREAMING) &&
            SDL_LockTexture(made.texture, nullptr, &locked, &pitch) == 0 && pitch % 4 == 0 && pitch >= w * 4) {
            auto* words = static_cast<std::uint32_t*>(locked);
            const std::size_t rowWords = static_cast<std::size_t>(pitch / 4);
            toWords(from, w, h, words, rowWords, made);
            if (!made.opaque) {
                if (rowWords == static_cast<std::size_t>(w)) {
                    made.parts = findShowingParts(words, w, h);
                } else {
                    scratch.resize(count);
                    for (int y = 0; y < h; ++y)
                        std::copy_n(words + static_cast<std::size_t>(y) * rowWords, w,
                                    scratch.data() + static_cast<std::size_t>(y) * w);
                    made.parts = findShowingParts(scratch.data(), w, h);
                }
            }
            SDL_UnlockTexture(made.texture);
        } else if (made.texture) {
            if (locked) SDL_UnlockTexture(made.texture);
            SDL_DestroyTexture(made.texture);
            made.texture = nullptr;
        }
    } else {
        scratch.resize(count);
        toWords(from, w, h, scratch.data(), static_cast<std::size_t>(w), made);
        if (!made.opaque) made.parts = findShowingParts(scratch.data(), w, h);
        if (create(made.opaque, SDL_TEXTUREACCESS_STATIC) &&
            SDL_UpdateTexture(made.texture, nullptr, scratch.data(), w * 4) != 0) {
            SDL_DestroyTexture(made.texture);
            made.texture = nullptr;
        }
    }
    if (!made.texture) logWarning("render: cannot upload picture %s (%dx%d): %s", texture.key().c_str(), w, h, SDL_GetError());
    if (scratch.size() > (1u << 20)) std::vector<std::uint32_t>().swap(scratch);  // keep no big picture's worth
    return made;
}

}  // namespace engine
