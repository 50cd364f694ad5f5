/*
 * Keeps a cache of stretched and tinted textures, each found again by comparing its whole request.
 * get() marks a copy as used, making it first if needed; endFrame() destroys the unmarked ones and
 * clears the marks, so it belongs after the frame's last get(). make() does the scaling on the CPU
 * with both textures locked.
 */
#include "engine/render/PreparedCopies.h"

#include <SDL2/SDL.h>

#include <array>

namespace engine {

PreparedCopies::~PreparedCopies() {
    for (const Copy& c : copies_) SDL_DestroyTexture(c.texture);
}

SDL_Texture* PreparedCopies::get(const Request& request) {
    for (Copy& c : copies_)
        if (c.request == request) {
            c.used = true;
            return c.texture;
        }
    SDL_Texture* made = make(request);
    // A failure is not stored, so the next get() with the same request tries again.
    if (made) copies_.push_back({request, made, true});
    return made;
}

void PreparedCopies::endFrame() {
    std::size_t kept = 0;
    for (Copy& c : copies_) {
        if (!c.used) {
            SDL_DestroyTexture(c.texture);
            continue;
        }
        c.used = false;
        // Compacts in place: kept never passes the entry being read, so no unread copy is
        // overwritten.
        copies_[kept++] = c;
    }
    copies_.resize(kept);
}

SDL_Texture* PreparedCopies::make(const Request& r) {
    const TexelRect& w = r.window;
    // Also guards the divisions by width and height below.
    if (w.w <= 0 || w.h <= 0 || r.width <= 0 || r.height <= 0 || r.src.w <= 0 || r.src.h <= 0) return nullptr;
    const std::uint32_t format = r.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* made = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w.w, w.h);
    if (!made) return nullptr;
    void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    // SDL promises locked pixels for writing only; reading them here depends on the source
    // belonging to the software renderer.
    if (SDL_LockTexture(r.source, nullptr, &from, &fromPitch) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    if (SDL_LockTexture(made, nullptr, &to, &toPitch) != 0) {
        SDL_UnlockTexture(r.source);
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // Nearest texel the way SDL's blitter picks it: 16.16 steps from half a step in.
    const std::int64_t stepX = (std::int64_t{r.src.w} << 16) / r.width;
    // Two source rows drawn 4 high give a step of 32768 and a start of 16384, so rows 0 to 3 read
    // source rows 0, 0, 1, 1. The products are 64-bit so that large sizes do not overflow.
    const std::int64_t stepY = (std::int64_t{r.src.h} << 16) / r.height;
    columns_.resize(static_cast<std::size_t>(w.w));
    for (int x = 0; x < w.w; ++x)
        columns_[static_cast<std::size_t>(x)] = r.src.x + static_cast<int>((stepX / 2 + stepX * (w.x + x)) >> 16);
    // The colour multiplied in as SDL's blitter does it: c * m / 255.
    std::array<std::array<std::uint8_t, 256>, 3> times{};
    const std::uint8_t mod[3] = {r.tint.r, r.tint.g, r.tint.b};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 256; ++c) times[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(c * mod[k] / 255);
    const bool tinted = !(r.tint == Color3B::white());
    for (int y = 0; y < w.h; ++y) {
        const int sy = r.src.y + static_cast<int>((stepY / 2 + stepY * (w.y + y)) >> 16);
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from) +
                                                                 static_cast<std::ptrdiff_t>(sy) * fromPitch);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to) +
                                                     static_cast<std::ptrdiff_t>(y) * toPitch);
        if (!tinted) {
            for (int x = 0; x < w.w; ++x) out[x] = row[columns_[static_cast<std::size_t>(x)]];
            continue;
        }
        for (int x = 0; x < w.w; ++x) {
            const std::uint32_t p = row[columns_[static_cast<std::size_t>(x)]];
            // The top byte (alpha) is kept and the three colour bytes go through the tables: 128
            // under a tint of 128 becomes 64.
            out[x] = (p & 0xff000000u) | std::uint32_t{times[0][(p >> 16) & 0xff]} << 16 |
                     std::uint32_t{times[1][(p >> 8) & 0xff]} << 8 | times[2][p & 0xff];
        }
    }
    SDL_UnlockTexture(made);
    SDL_UnlockTexture(r.source);
    return made;
}

}  // namespace engine
