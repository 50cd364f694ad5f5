#include "engine/render/SurfaceBlend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

bool blendFill(SDL_Surface* surface, TexelRect area, Color4B colour) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.w, surface->w), y1 = std::min(area.y + area.h, surface->h);
    if (x0 >= x1 || y0 >= y1) return true;
    const auto mul = [](unsigned a, unsigned b) { return a * b / 255u; };
    const unsigned a = colour.a, keep = 255u - a;
    const unsigned add[4] = {a, mul(colour.r, a), mul(colour.g, a), mul(colour.b, a)};  // A R G B
    std::array<std::array<std::uint32_t, 256>, 4> table{};
    for (unsigned k = 0; k < 4; ++k)
        for (unsigned v = 0; v < 256; ++v) table[k][v] = (mul(keep, v) + add[k]) << (24 - 8 * k);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = row[x];
            row[x] = table[0][p >> 24] | table[1][(p >> 16) & 0xff] | table[2][(p >> 8) & 0xff] | table[3][p & 0xff];
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace engine
