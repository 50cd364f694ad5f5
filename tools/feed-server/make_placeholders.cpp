// Makes the placeholder pictures of the sample feed (sample/promo/*.jpg): soft-coloured cards
// with a round shape, until the art generator draws the real ones. Run by hand:
//   build/tools/feed-server/feed-placeholders tools/feed-server/sample/promo

#include <cmath>
#include <cstdio>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace {

// Draws flat two-colour cards in memory and saves them as JPEGs into the one folder given on the
// command line. main passes each card a size and an index, and the index alone picks its colours,
// so every run draws the same pictures.
struct Rgb {
    Uint8 r, g, b;
};

// The modulo 12 in card must match the number of entries here.
constexpr Rgb kPalette[] = {{250, 200, 180}, {190, 225, 200}, {200, 210, 245}, {250, 230, 170},
                            {230, 200, 235}, {180, 225, 235}, {245, 215, 200}, {215, 235, 185},
                            {235, 205, 215}, {205, 220, 230}, {240, 225, 200}, {210, 200, 240}};

bool card(const std::string& path, int w, int h, int index) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    const Rgb bg = kPalette[index % 12];
    // An offset of 5 modulo 12 never lands on the background's own entry; index 10 takes entries
    // 10 and 3.
    const Rgb fg = kPalette[(index + 5) % 12];
    // The shorter side sets the radius, so the disc fits either orientation: 320x480 and 480x320
    // both give 96.
    const double cx = w * 0.5, cy = h * 0.5, radius = std::min(w, h) * 0.3;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            const Rgb c = d < radius ? Rgb{Uint8(fg.r * 0.85), Uint8(fg.g * 0.85), Uint8(fg.b * 0.85)} : bg;
            // Rows advance by pitch, since SDL may pad them beyond w * 3 bytes.
            Uint8* p = px + y * s->pitch + x * 3;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
    const bool ok = IMG_SaveJPG(s, path.c_str(), 80) == 0;
    SDL_FreeSurface(s);
    if (!ok) std::fprintf(stderr, "feed-placeholders: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: feed-placeholders OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        // &= still calls card after a failure, so one unwritable picture doesn't stop the others.
        ok &= card(dir + "/banner" + std::to_string(i) + "-portrait.jpg", 320, 480, i * 2);
        ok &= card(dir + "/banner" + std::to_string(i) + "-landscape.jpg", 480, 320, i * 2 + 1);
    }
    for (int i = 0; i < 11; ++i) ok &= card(dir + "/game" + std::to_string(i) + ".jpg", 128, 128, i);
    return ok ? 0 : 1;
}
