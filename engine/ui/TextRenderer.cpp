/*
 * Turns a string into a picture in three passes: the text is split into lines, the lines are
 * measured to fix the picture's size, and each is drawn by SDL2_ttf and merged into one alpha
 * buffer. Both wrapping and placing rely on the same measuring function, so line widths agree
 * between them. Render returns early, with less of the result filled in, when there is no engine,
 * font, text or area to draw.
 */
#include "engine/ui/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/textures/Texture.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {

// Width in pixels; a string that cannot be measured counts as 0 wide.
int measure(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
}

// Byte length of the UTF-8 sequence starting with `lead` (1 for stray bytes).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Greedy word wrap; a word wider than the line is broken between characters.
void wrapParagraph(TTF_Font* font, const std::string& para, int width, std::vector<std::string>& out) {
    // No wrapping width: the paragraph stays one line, spaces and all.
    if (width <= 0) {
        out.push_back(para);
        return;
    }
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
        // At the last word find gives npos, which min turns into the end of the text; i then
        // passes the end and the loop stops.
        const std::size_t wordEnd = std::min(para.find(' ', i), para.size());
        const std::string word = para.substr(i, wordEnd - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(font, candidate) <= width) {
            line = candidate;
        } else {
            if (!line.empty()) out.push_back(line);
            line.clear();
            // The word did not fit after the current line but may fit on a line of its own.
            if (measure(font, word) <= width) {
                line = word;
                i = wordEnd + 1;
                continue;
            }
            // Break an over-long word by characters.
            std::size_t c = 0;
            while (c < word.size()) {
                // Clamped to what is left of the word, so a sequence cut short at the end is not
                // counted past it.
                std::size_t len = std::min(sequenceLength(static_cast<unsigned char>(word[c])), word.size() - c);
                std::string next = line + word.substr(c, len);
                // The first character of a line is taken even when it is wider than the line;
                // otherwise the loop would never advance. With width 30 and characters 10 wide,
                // "abcdefgh" gives "abc" and "def", and "gh" stays in line for the next word to
                // join.
                if (!line.empty() && measure(font, next) > width) {
                    out.push_back(line);
                    line.clear();
                    continue;
                }
                line = std::move(next);
                c += len;
            }
        }
        i = wordEnd + 1;
    }
    // Pushed even when empty, so a blank paragraph keeps its line.
    out.push_back(line);
}

std::vector<std::string> layout(TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Text with "\r\n" line ends leaves a '\r' here, which would otherwise be measured and
        // drawn.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        wrapParagraph(font, para, width, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Copies the coverage of one rendered line into the alpha at (x, y).
void blitLine(SDL_Surface* line, std::vector<std::uint8_t>& alpha, int width, int height, int x, int y) {
    // TTF_RenderUTF8_Blended gives ARGB8888: the alpha is the top byte of each word.
    SDL_Surface* argb = line->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? line
                            : SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height) continue;
        const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                  static_cast<std::size_t>(row) * argb->pitch);
        // Clips columns to the picture. With x = -5 copying starts at column 5; with x = 3 and
        // width 10 it stops before column 7.
        const int from = std::max(0, -x), to = std::min(argb->w, width - x);
        std::uint8_t* a = alpha.data() + static_cast<std::size_t>(ty) * width + x;
        // The larger value is kept, so where neighbouring lines overlap neither erases the other's
        // glyphs.
        for (int col = from; col < to; ++col) a[col] = std::max(a[col], static_cast<std::uint8_t>(src[col] >> 24));
    }
    SDL_UnlockSurface(argb);
    // Only the converted copy is freed here; the caller frees the line it passed in.
    if (argb != line) SDL_FreeSurface(argb);
}

}  // namespace

RenderedText TextRenderer::render(const std::string& text, const TextStyle& style) {
    RenderedText out;
    if (!Engine::current()) return out;  // fonts belong to an engine
    const int pointSize = static_cast<int>(std::lround(std::clamp(style.fontSize, 1.f, 512.f)));
    TTF_Font* font = FontLibrary::instance().font(style.fontFile, pointSize);
    if (!font) return out;
    out.fontFound = true;
    if (text.empty()) return out;

    // Rounded up so that a width such as 0.4 becomes 1 and not 0, which would turn wrapping off.
    const int wrap = style.width > 0.f ? static_cast<int>(std::ceil(std::min(style.width, float(kMaxWidth)))) : 0;
    out.lines = layout(font, text, wrap);
    // At least 1, as it divides the height limit below. A skip of 28 allows 8192 / 28 = 292 lines.
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    const std::size_t maxLines = static_cast<std::size_t>(kMaxHeight / lineSkip);
    if (out.lines.size() > maxLines) {
        log("label: text cut after %zu lines", maxLines);
        out.lines.resize(maxLines);
    }
    // Measured after the cut, so widths[i] belongs to lines[i] and dropped lines do not widen the
    // picture.
    std::vector<int> widths;
    int widest = 0;
    for (const auto& l : out.lines) {
        widths.push_back(measure(font, l));
        widest = std::max(widest, widths.back());
    }
    // Wrapped text takes the full wrapping width even if its lines are shorter, which gives
    // alignment its room.
    const int width = std::min(wrap > 0 ? wrap : widest, kMaxWidth);
    const int height = static_cast<int>(out.lines.size()) * lineSkip;
    out.size = {static_cast<float>(width), static_cast<float>(height)};
    if (width <= 0 || height <= 0) return out;

    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        // A blank line draws nothing but keeps its place, since y comes from the index.
        if (out.lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, out.lines[i].c_str(), white);
        if (!line) continue;
        int x = 0;
        // In a picture 200 wide, a line of 150 starts at 25 when centred and at 50 when
        // right-aligned. A line wider than the picture gives a negative x, which blitLine clips.
        if (style.alignment == TextAlignment::Center) x = (width - widths[i]) / 2;
        else if (style.alignment == TextAlignment::Right) x = width - widths[i];
        blitLine(line, alpha, width, height, x, static_cast<int>(i) * lineSkip);
        SDL_FreeSurface(line);
    }
    out.texture = Texture::whiteWithAlpha(width, height, std::move(alpha), "");
    return out;
}

}  // namespace engine
