/*
 * Turns a picture's RGBA bytes into an SDL texture and looks up the copy that belongs to a given
 * renderer. uploadTexture() converts and examines the pixels in one pass, and the result decides
 * the texture's format and whether its showing parts are searched for. find() drops the entries of
 * vanished renderers as it goes, and release() destroys the textures whose renderer still lives,
 * then the list itself.
 */
#include "engine/render/TextureUploads.h"

#include <SDL2/SDL.h>

#include <atomic>

#include "engine/base/Log.h"
#include "engine/textures/Texture.h"

namespace engine {

const Upload* TextureUploads::find(const SdlRenderer* owner) {
    for (std::size_t i = 0; i < copies.size();) {
        // i stays put after an erase because the next entry slides into its place. The pointer
        // returned below points into the vector, so it holds only until copies changes.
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

Upload uploadTexture(SDL_Renderer* renderer, const Texture& texture, UploadAccess access,
                     std::vector<std::uint32_t>& scratch) {
    Upload made;
    const int w = texture.width(), h = texture.height();
    // Negative sizes count as 0, and widening before the product keeps it from overflowing an int.
    const std::size_t count = static_cast<std::size_t>(w > 0 ? w : 0) * static_cast<std::size_t>(h > 0 ? h : 0);
    const std::vector<std::uint8_t>& rgba = texture.pixels();
    if (count == 0 || rgba.size() < count * 4) return made;

    // One pass: to 0xAARRGGBB words, noting whether any pixel is see-through or differs.
    scratch.resize(count);
    const std::uint8_t* p = rgba.data();
    // ANDing the alphas leaves 0xff only if each one is 0xff: a single 0x80 makes it 0x80. differs
    // stays 0 only while every word equals the first.
    std::uint32_t alphas = 0xff, differs = 0;
    const std::uint32_t first = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const std::uint32_t argb = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        scratch[i] = argb;
        alphas &= p[3];
        differs |= argb ^ first;
    }
    made.opaque = alphas == 0xff;
    made.uniform = differs == 0;
    made.colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
    if (!made.opaque) made.parts = findShowingParts(scratch.data(), w, h);
    // The same words serve both layouts: RGB888 ignores the top byte.
    const std::uint32_t format = made.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    made.texture = SDL_CreateTexture(
        renderer, format, access == UploadAccess::Streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (made.texture && SDL_UpdateTexture(made.texture, nullptr, scratch.data(), w * 4) != 0) {
        SDL_DestroyTexture(made.texture);
        made.texture = nullptr;
    }
    static std::atomic<std::uint64_t> serials{0};
    // Counting starts at 1, which leaves 0 free to mean no upload.
    made.serial = ++serials;
    if (!made.texture) logWarning("render: cannot upload picture %s (%dx%d): %s", texture.key().c_str(), w, h, SDL_GetError());
    // Above 1048576 words (4 MB) the buffer is swapped away, since clear() would keep its
    // capacity.
    if (scratch.size() > (1u << 20)) std::vector<std::uint32_t>().swap(scratch);  // keep no big picture's worth
    return made;
}

}  // namespace engine
