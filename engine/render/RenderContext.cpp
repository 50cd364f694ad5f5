/*
 * Reduces a picture or a filled rectangle to two triangles with transformed corners and passes
 * them to drawTriangles, the one drawing call a backend must supply.
 */
#include "engine/render/RenderContext.h"

#include "engine/textures/Texture.h"

namespace engine {

void RenderContext::drawTexture(const Texture& texture, const AffineTransform& transform, Size size,
                                Color4B tint, Rect region, bool flipX, bool flipY) {
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    // A zero-sized texture would divide by zero below, so it keeps the full 0..1 range, as an
    // empty region does.
    if (region.size.width > 0.f && region.size.height > 0.f && texture.width() > 0 && texture.height() > 0) {
        // A region from x 32 to 96 in a picture 128 wide gives u 0.25 to 0.75.
        u0 = region.minX() / static_cast<float>(texture.width());
        u1 = region.maxX() / static_cast<float>(texture.width());
        v0 = region.minY() / static_cast<float>(texture.height());
        v1 = region.maxY() / static_cast<float>(texture.height());
    }
    // Only the texture coordinates swap, so a flipped picture still covers the same corners.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Node space has y up; picture rows run top to bottom.
    const Vec2 bl = transform.apply({0.f, 0.f}), br = transform.apply({size.width, 0.f});
    const Vec2 tl = transform.apply({0.f, size.height}), tr = transform.apply({size.width, size.height});
    // Both triangles share the tl-br diagonal; SdlRenderer tries its rectangle shortcuts on such
    // six-vertex batches.
    const Vertex v[6] = {{tl, {u0, v0}, tint}, {bl, {u0, v1}, tint}, {br, {u1, v1}, tint},
                         {tl, {u0, v0}, tint}, {br, {u1, v1}, tint}, {tr, {u1, v0}, tint}};
    drawTriangles(&texture, v, 6);
}

void RenderContext::fillRect(const AffineTransform& transform, const Rect& rect, Color4B color) {
    const Vec2 bl = transform.apply({rect.minX(), rect.minY()}), br = transform.apply({rect.maxX(), rect.minY()});
    const Vec2 tl = transform.apply({rect.minX(), rect.maxY()}), tr = transform.apply({rect.maxX(), rect.maxY()});
    const Vertex v[6] = {{tl, {}, color}, {bl, {}, color}, {br, {}, color},
                         {tl, {}, color}, {br, {}, color}, {tr, {}, color}};
    drawTriangles(nullptr, v, 6);
}

}  // namespace engine
