/*
 * Formats three counters as text and paints them with RenderContext::fillRect as a dark panel, a
 * coloured mark per row and digits built from small squares. drawFrameStats lays out the rows;
 * drawText turns each character into lit glyph bits. The y axis points up, so both place the first
 * row highest.
 */
#include "engine/render/StatsOverlay.h"

#include <cstdio>

#include "engine/render/RenderContext.h"

namespace engine {

namespace {

// 3 x 5 glyphs, one row of three bits each, top row first.
constexpr std::uint8_t kGlyphs[11][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    {0, 0, 0, 0, 2},  // '.'
};
constexpr float kBlock = 3.f;  // design units per glyph pixel
constexpr float kRowHeight = 6.f * kBlock;
constexpr float kAdvance = 4.f * kBlock;

void drawText(RenderContext& ctx, const char* text, float x, float y, Color4B color) {
    for (const char* c = text; *c; ++c, x += kAdvance) {
        // A character without a glyph, such as a minus sign, leaves a blank cell, because the loop
        // header still advances x.
        int g = *c == '.' ? 10 : (*c >= '0' && *c <= '9' ? *c - '0' : -1);
        if (g < 0) continue;
        // Bit 4 is the left column: a row value of 5 (binary 101) lights columns 0 and 2.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kGlyphs[g][row] & (4 >> col))
                    ctx.fillRect(AffineTransform::identity(),
                                 {x + col * kBlock, y + (4 - row) * kBlock, kBlock, kBlock}, color);
    }
}

}  // namespace

void drawFrameStats(RenderContext& ctx, const FrameStats& stats) {
    char lines[3][32];
    std::snprintf(lines[0], sizeof lines[0], "%llu", static_cast<unsigned long long>(stats.frames));
    std::snprintf(lines[1], sizeof lines[1], "%.1f", stats.fps);
    std::snprintf(lines[2], sizeof lines[2], "%zu", stats.nodes);
    const Color4B marks[3] = {{255, 255, 255, 255}, {90, 230, 90, 255}, {250, 220, 60, 255}};
    const float margin = 6.f;
    ctx.fillRect(AffineTransform::identity(), {0.f, 0.f, 150.f, 3 * kRowHeight + 2 * margin}, {0, 0, 0, 160});
    for (int i = 0; i < 3; ++i) {
        // Row 0 lands at 6 + 2 * 18 = 42, row 2 at 6.
        const float y = margin + (2 - i) * kRowHeight;
        ctx.fillRect(AffineTransform::identity(), {margin, y, 2 * kBlock, 5 * kBlock}, marks[i]);
        drawText(ctx, lines[i], margin + 4 * kBlock, y, {255, 255, 255, 255});
    }
}

}  // namespace engine
