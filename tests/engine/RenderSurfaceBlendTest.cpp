// Our own blending on the offscreen surface stands in for SDL's: it must give SDL's pixels
// exactly, or screenshots would change with the path a picture happens to take.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/render/SurfaceBlend.h"

using namespace engine;

namespace {

constexpr int kW = 97, kH = 61;  // odd sizes: no row is a whole number of anything

struct Surfaces {
    Surfaces() {
        sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(sdl);
    }
    ~Surfaces() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(sdl);
        SDL_FreeSurface(ours);
    }
    // The same random pixels under both.
    void fill(std::mt19937& random) {
        auto* a = static_cast<std::uint32_t*>(sdl->pixels);
        for (int i = 0; i < kW * kH; ++i) a[i] = random();
        std::memcpy(ours->pixels, sdl->pixels, static_cast<std::size_t>(kW) * kH * 4);
    }
    // Pixels where the two differ in a colour channel (alpha never shows).
    int differing() const {
        const auto* a = static_cast<const std::uint32_t*>(sdl->pixels);
        const auto* b = static_cast<const std::uint32_t*>(ours->pixels);
        int n = 0;
        for (int i = 0; i < kW * kH; ++i) n += ((a[i] ^ b[i]) & 0x00ffffffu) != 0;
        return n;
    }
    SDL_Surface* sdl;
    SDL_Surface* ours;
    SDL_Renderer* renderer;
};

struct Mod {
    Color4B colour;
    TexelRect from;  // of a 60 x 40 picture
    int x, y;
};

TEST(RenderSurfaceBlend, TintedOrFadedPictureAtItsSizeBlendsAsSdlDoes) {
    constexpr int pw = 60, ph = 40;
    std::mt19937 random(7);
    std::vector<std::uint32_t> picture(pw * ph);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        picture[i] = random();
        if (i % 5 == 0) picture[i] &= 0x00ffffffu;  // see-through
        if (i % 7 == 0) picture[i] |= 0xff000000u;  // opaque
    }
    const Mod cases[] = {
        {{30, 30, 30, 255}, {0, 0, pw, ph}, 10, 5},       // dark ink, as text
        {{255, 255, 255, 128}, {0, 0, pw, ph}, 0, 0},     // faded only
        {{90, 90, 100, 200}, {5, 7, 30, 20}, 40, 30},     // a part, tinted and faded
        {{200, 10, 0, 255}, {0, 0, pw, ph}, -13, -9},     // cut by the top-left
        {{0, 255, 60, 90}, {0, 0, pw, ph}, kW - 20, kH - 11},  // cut by the bottom-right
    };
    Surfaces s;
    SDL_Texture* texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
    ASSERT_TRUE(texture);
    SDL_UpdateTexture(texture, nullptr, picture.data(), pw * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (const Mod& m : cases) {
        s.fill(random);
        SDL_SetTextureColorMod(texture, m.colour.r, m.colour.g, m.colour.b);
        SDL_SetTextureAlphaMod(texture, m.colour.a);
        const SDL_Rect from{m.from.x, m.from.y, m.from.w, m.from.h}, to{m.x, m.y, m.from.w, m.from.h};
        ASSERT_EQ(SDL_RenderCopy(s.renderer, texture, &from, &to), 0);
        SDL_RenderFlush(s.renderer);
        ASSERT_TRUE(blendPicture(s.ours, picture.data(), pw * 4, m.from, m.x, m.y, m.colour));
        EXPECT_EQ(s.differing(), 0) << "mod " << int(m.colour.r) << "," << int(m.colour.g) << "," << int(m.colour.b)
                                    << "," << int(m.colour.a) << " at " << m.x << "," << m.y;
    }
    SDL_DestroyTexture(texture);
}

TEST(RenderSurfaceBlend, TranslucentFillBlendsAsSdlDoes) {
    std::mt19937 random(11);
    const Color4B colours[] = {{0, 0, 0, 150}, {16, 16, 32, 170}, {255, 255, 255, 1}, {250, 3, 128, 254}};
    Surfaces s;
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    for (const Color4B c : colours) {
        s.fill(random);
        SDL_SetRenderDrawColor(s.renderer, c.r, c.g, c.b, c.a);
        const SDL_Rect area{-5, 3, 80, kH};
        ASSERT_EQ(SDL_RenderFillRect(s.renderer, &area), 0);
        SDL_RenderFlush(s.renderer);
        ASSERT_TRUE(blendFill(s.ours, {-5, 3, 80, kH}, c));
        EXPECT_EQ(s.differing(), 0) << "colour " << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
    }
}

}  // namespace
