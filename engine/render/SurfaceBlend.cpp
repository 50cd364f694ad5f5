/*
 * Blends straight into the memory of an ARGB8888 surface with integer arithmetic, either one flat
 * colour or a tinted part of a picture. Both functions clip first, lock the surface only if SDL
 * requires it, and then walk the visible rows. False means that the layout is unsupported or the
 * lock failed, and in both cases no pixel has been changed, so the caller can still draw another
 * way.
 */
#include "engine/render/SurfaceBlend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// x / 255 for each 16-bit lane of x (lanes at most 255 * 255): exact, and with no carry between lanes.
inline std::uint32_t lanesOver255(std::uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu; }

}  // namespace

bool blendFill(SDL_Surface* surface, TexelRect area, Color4B colour) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.w, surface->w), y1 = std::min(area.y + area.h, surface->h);
    // Nothing visible counts as done, so it gives true. Leaving before the lock also means there
    // is nothing to unlock.
    if (x0 >= x1 || y0 >= y1) return true;
    // Each channel becomes v * (255 - a) / 255 + c * a / 255 (alpha: c = 255), as SDL's own
    // blended fill does; two channels at a time in the lanes of a word.
    const auto mul = [](std::uint32_t a, std::uint32_t b) { return a * b / 255u; };
    // A black veil with a = 160 has keep = 95: a white channel becomes 255 * 95 / 255 + 0 = 95,
    // and an alpha of 255 becomes 95 + 160 = 255.
    const std::uint32_t a = colour.a, keep = 255u - a;
    const std::uint32_t addR = mul(colour.r, a), addG = mul(colour.g, a), addB = mul(colour.b, a);
    // The scaled pixel is at most keep and the added part at most a, so each sum stays within 255
    // and cannot spill into the neighbouring lane.
    const std::uint32_t addRB = addR << 16 | addB, addAG = a << 16 | addG;
#if defined(__SSE2__)
    // The same, four pixels at a time in 16-bit lanes (bytes B G R A in memory).
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), times = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i plus = _mm_setr_epi16(static_cast<short>(addB), static_cast<short>(addG), static_cast<short>(addR),
                                        static_cast<short>(a), static_cast<short>(addB), static_cast<short>(addG),
                                        static_cast<short>(addR), static_cast<short>(a));
    // The largest product is 255 * 255 = 65025, and 65025 + 1 + 254 = 65280 still fits an unsigned
    // 16-bit lane. The shifts must therefore be logical ones.
    const auto blend4 = [&](__m128i half) {
        const __m128i x = _mm_mullo_epi16(half, times);
        return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8), plus);
    };
#endif
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
        int x = x0;
#if defined(__SSE2__)
        // Loads and stores are unaligned, as a clipped row can start at any pixel. For a width of
        // 10 this takes 8 pixels and leaves 2 to the loop below.
        for (; x + 4 <= x1; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i out = _mm_packus_epi16(blend4(_mm_unpacklo_epi8(p, zero)), blend4(_mm_unpackhi_epi8(p, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
        }
#endif
        for (; x < x1; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t rb = lanesOver255((p & 0x00ff00ffu) * keep) + addRB;
            // Alpha and green are moved down into the lanes that red and blue use, then moved back
            // when the word is put together.
            const std::uint32_t ag = lanesOver255(((p >> 8) & 0x00ff00ffu) * keep) + addAG;
            row[x] = rb | ag << 8;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

bool blendPicture(SDL_Surface* surface, const void* pixels, int pitch, TexelRect from, int x, int y, Color4B mod) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + from.w, surface->w), y1 = std::min(y + from.h, surface->h);
    if (x0 >= x1 || y0 >= y1) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const std::uint32_t mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    for (int row = y0; row < y1; ++row) {
        // Clipping at the left or top skips as much of the source: with y = -5 the first visible
        // row reads from.y + 5. The pitch counts bytes, so it is applied before the cast to words.
        // `from` is not checked against the picture; the caller must keep it inside.
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                               static_cast<std::ptrdiff_t>(from.y + row - y) * pitch) +
                         (from.x + x0 - x);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(row) * surface->pitch) + x0;
        for (int n = x1 - x0; n-- > 0; ++in, ++out) {
            const std::uint32_t s = *in;
            if (s < 0x01000000u) continue;  // see-through: the blend leaves the pixel as it is
            // Example: source alpha 128 with mod alpha 128 gives a = 64. Red 200, untinted,
            // becomes 200 * 64 / 255 = 50; over a red of 100 the result is 50 + 191 * 100 / 255 =
            // 124.
            std::uint32_t a = (s >> 24) * ma / 255u;
            std::uint32_t r = ((s >> 16) & 0xffu) * mr / 255u, g = ((s >> 8) & 0xffu) * mg / 255u, b = (s & 0xffu) * mb / 255u;
            // At a = 255 the multiplication would change nothing, so it is skipped.
            if (a < 255u) {
                r = r * a / 255u;
                g = g * a / 255u;
                b = b * a / 255u;
            }
            const std::uint32_t d = *out, keep = 255u - a;
            *out = (a + keep * (d >> 24) / 255u) << 24 | (r + keep * ((d >> 16) & 0xffu) / 255u) << 16 |
                   (g + keep * ((d >> 8) & 0xffu) / 255u) << 8 | (b + keep * (d & 0xffu) / 255u);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace engine
