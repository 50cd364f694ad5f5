#pragma once
// What a node draws into. Coordinates are design units (960 x 640, origin bottom-left); the
// backend maps them to pixels. Opacity and colour are the node's displayed values.

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;   // design space
    Vec2 texCoord;   // 0..1, origin top-left of the picture
    Color4B color;   // multiplies the picture (straight alpha)
};

class RenderContext {
public:
    virtual ~RenderContext() = default;

    // Triangles (3 vertices each); `texture` may be null for plain colour.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int count) = 0;

    // The picture stretched over the node-space rectangle (0, 0, size), mapped by `transform`.
    // `region` picks a part of the picture in pixels (empty: the whole picture).
    void drawTexture(const Texture& texture, const AffineTransform& transform, Size size,
                     Color4B tint, Rect region = {}, bool flipX = false, bool flipY = false);
    // A filled node-space rectangle.
    void fillRect(const AffineTransform& transform, const Rect& rect, Color4B color);
};

}  // namespace engine
