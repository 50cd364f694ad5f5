/*
 * Decides whether six vertices amount to one rectangle and works out the texels, place and colour
 * for copying it. The upright test takes corners already in output pixels; the one for turned or
 * mirrored pictures maps design positions through fit itself and recovers an angle and flips. Both
 * read up to index 5 without being given a count, so the caller checks it. A failed test may have
 * written part of out, which counts only after true.
 */
#include "engine/render/QuadShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.texCoord == b.texCoord && a.color == b.color;
}

// The unmirrored texture rectangle from the top-left to the bottom-right vertex, in whole texels.
bool wholeTexels(const Vertex* v, int textureWidth, int textureHeight, TexelRect& out) {
    const Vertex &tl = v[0], &bl = v[1], &br = v[2], &tr = v[5];
    if (tl.texCoord.x != bl.texCoord.x || bl.texCoord.y != br.texCoord.y || br.texCoord.x != tr.texCoord.x ||
        tr.texCoord.y != tl.texCoord.y || !(tl.texCoord.x < br.texCoord.x) || !(tl.texCoord.y < br.texCoord.y))
        return false;
    const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
    const float edges[4] = {tl.texCoord.x * tw, tl.texCoord.y * th, br.texCoord.x * tw, br.texCoord.y * th};
    int whole[4];
    for (int i = 0; i < 4; ++i) {
        whole[i] = static_cast<int>(std::lround(edges[i]));
        // Multiplying back by the texture size can miss a texel edge by a rounding error, so a
        // thousandth of a texel is let through: 99.9996 counts as 100, 100.4 fails.
        if (std::fabs(edges[i] - static_cast<float>(whole[i])) > 1e-3f) return false;
    }
    out = {whole[0], whole[1], whole[2] - whole[0], whole[3] - whole[1]};
    return true;
}

}  // namespace

bool uprightRectangle(const Vec2 p[6], Rect& out) {
    if (!(p[3] == p[0]) || !(p[4] == p[2])) return false;
    const Vec2 a = p[0], b = p[1], c = p[2], d = p[5];
    if (a.x == c.x || a.y == c.y) return false;
    // With a = (0, 0) and c = (10, 5) the other corners must be (0, 5) and (10, 0). Either order
    // passes, so isUprightCopy has to tell the mirrored ones apart.
    const Vec2 u{a.x, c.y}, w{c.x, a.y};
    if (!((b == u && d == w) || (b == w && d == u))) return false;
    const float x = std::min(a.x, c.x), y = std::min(a.y, c.y);
    out = {x, y, std::max(a.x, c.x) - x, std::max(a.y, c.y) - y};
    return true;
}

bool oneColour(const Vertex* v) {
    for (int i = 1; i < 6; ++i)
        if (!(v[i].color == v[0].color)) return false;
    return true;
}

bool isUprightCopy(const Vertex* v, const Vec2 corners[6], int textureWidth, int textureHeight, UprightCopy& out) {
    Rect r;
    if (!uprightRectangle(corners, r) || !oneColour(v)) return false;
    // Unmirrored: the first vertex is the top-left corner on the output too.
    if (corners[0].x != r.minX() || corners[0].y != r.minY()) return false;
    // With the first corner at the top left, the second could still be the top right, which would
    // show the picture transposed.
    if (corners[1].x != r.minX() || corners[2].x != r.maxX()) return false;
    if (!wholeTexels(v, textureWidth, textureHeight, out.src)) return false;
    out.dst = {static_cast<int>(r.minX()), static_cast<int>(r.minY()), static_cast<int>(r.size.width),
               static_cast<int>(r.size.height)};
    // The casts drop fractions, so comparing back turns away a corner at 12.5, which would become
    // 12.
    if (static_cast<float>(out.dst.x) != r.minX() || static_cast<float>(out.dst.y) != r.minY() ||
        static_cast<float>(out.dst.w) != r.size.width || static_cast<float>(out.dst.h) != r.size.height)
        return false;
    out.color = v[0].color;
    return true;
}

bool isRectangleCopy(const Vertex* v, const ExactFit& fit, int textureWidth, int textureHeight, bool wholePixels,
                     RectangleCopy& out) {
    if (!sameVertex(v[3], v[0]) || !sameVertex(v[4], v[2]) || !oneColour(v)) return false;
    const Vertex &tl = v[0], &bl = v[1], &br = v[2], &tr = v[5];
    // An upright part of the texture, either way round.
    if (tl.texCoord.x != bl.texCoord.x || tr.texCoord.x != br.texCoord.x || tl.texCoord.y != tr.texCoord.y ||
        bl.texCoord.y != br.texCoord.y || tl.texCoord.x == tr.texCoord.x || tl.texCoord.y == bl.texCoord.y)
        return false;
    out.flipX = tl.texCoord.x > tr.texCoord.x;
    out.flipY = tl.texCoord.y > bl.texCoord.y;
    TexelRect src;
    {
        // wholeTexels takes only unmirrored rectangles, so it gets sorted coordinates; the flips
        // noted above keep the direction.
        Vertex upright[6] = {tl, bl, br, tl, br, tr};
        const float u0 = std::min(tl.texCoord.x, tr.texCoord.x), u1 = std::max(tl.texCoord.x, tr.texCoord.x);
        const float v0 = std::min(tl.texCoord.y, bl.texCoord.y), v1 = std::max(tl.texCoord.y, bl.texCoord.y);
        upright[0].texCoord = upright[3].texCoord = {u0, v0};
        upright[1].texCoord = {u0, v1};
        upright[2].texCoord = upright[4].texCoord = {u1, v1};
        upright[5].texCoord = {u1, v0};
        if (!wholeTexels(upright, textureWidth, textureHeight, src)) return false;
    }
    const Vec2 o = fit.designToOutput(tl.position);
    const Vec2 c = fit.designToOutput(br.position);
    Vec2 across = fit.designToOutput(tr.position) - o;
    const Vec2 down = fit.designToOutput(bl.position) - o;
    const float w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
    if (w < 1.f || h < 1.f) return false;
    const Vec2 far = o + across + down;
    if (std::fabs(far.x - c.x) > 0.05f || std::fabs(far.y - c.y) > 0.05f) return false;
    if (std::fabs(across.x * down.x + across.y * down.y) > kMostSkew * w * h) return false;
    const Vec2 centre{(o.x + c.x) * 0.5f, (o.y + c.y) * 0.5f};
    // With y down, an unmirrored drawing has a positive cross product. Across (10, 0) and down (0,
    // -10) give -100: across becomes (-10, 0), and a flip in x with a half turn shows the picture
    // upside down as drawn.
    if (across.x * down.y - across.y * down.x < 0.f) {
        // Mirrored by the drawing: the same rectangle seen from its other top corner, the
        // picture flipped.
        across = Vec2{-across.x, -across.y};
        out.flipX = !out.flipX;
    }
    const bool upright = across.x > 0.f && std::fabs(across.y) <= 1e-3f * w && std::fabs(down.x) <= 1e-3f * h;
    // A flip in the texture and one in the drawing may have cancelled out by now, leaving a plain
    // upright copy.
    if (upright && !out.flipX && !out.flipY) return false;
    // The rotation nearest to the drawing (the polar part of its matrix), and the rectangle's
    // sides along it.
    const double angle = upright ? 0.0 : std::atan2(across.y - down.x, across.x + down.y);
    const float cosA = static_cast<float>(std::cos(angle)), sinA = static_cast<float>(std::sin(angle));
    // Projects the sides onto the turned axes: across (0, 20) and down (-10, 0) give 90 degrees,
    // width 20 and height 10.
    const float width = cosA * across.x + sinA * across.y, height = cosA * down.y - sinA * down.x;
    out.dst = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    if (upright && wholePixels) {
        // Rounding edges, not the size, keeps neighbours touching: 10.4 to 20.6 becomes 10 to 21,
        // and a rectangle starting at 20.6 starts at 21 too.
        const float x0 = std::floor(out.dst.minX() + 0.5f), y0 = std::floor(out.dst.minY() + 0.5f);
        const float x1 = std::floor(out.dst.maxX() + 0.5f), y1 = std::floor(out.dst.maxY() + 0.5f);
        out.dst = {x0, y0, x1 - x0, y1 - y0};
    }
    out.src = src;
    out.angle = angle * 180.0 / 3.14159265358979323846;
    out.color = tl.color;
    return true;
}

}  // namespace engine
