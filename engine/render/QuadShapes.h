#pragma once
// Recognises the rectangles RenderContext::drawTexture and fillRect make (six vertices: top-left,
// bottom-left, bottom-right; top-left, bottom-right, top-right) so the software renderer can
// draw them as copies and fills instead of triangles. Output pixels: origin top-left, y down.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/ExactFit.h"
#include "engine/render/RenderContext.h"

namespace engine {

// A part of a picture in whole texels.
struct TexelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const TexelRect&) const = default;
};

// The rectangle six output corners fill when they are two triangles over one diagonal of an
// upright rectangle (a b c, a c d with a and c opposite); false for anything else.
bool uprightRectangle(const Vec2 corners[6], Rect& out);

// Whether the six vertices share one colour.
bool oneColour(const Vertex* v);

// A picture drawn upright in whole output pixels, unmirrored, showing a part of its texture
// in whole texels, in one colour.
struct UprightCopy {
    TexelRect src;
    TexelRect dst;  // output pixels
    Color4B color;
};
// `corners` are the six vertices' output positions (whole pixels).
bool isUprightCopy(const Vertex* v, const Vec2 corners[6], int textureWidth, int textureHeight, UprightCopy& out);

// A picture drawn as one rectangle of one colour that is not a plain upright copy: turned,
// mirrored (by its texture coordinates or by the drawing), or so slightly skewed that a
// rectangle covers the same pixels but along its edges (a node scaled unevenly under a turned
// parent), showing an upright part of its texture in whole texels. SDL's software renderer
// copies such a rectangle several times faster than it fills two textured triangles.
struct RectangleCopy {
    TexelRect src;
    Rect dst;       // the unturned rectangle, in output pixels
    double angle;   // degrees, clockwise on the output, about the rectangle's centre
    bool flipX, flipY;  // the picture mirrored before it is turned
    Color4B color;
};
// Skew allowed: the cosine of the angle between the rectangle's sides.
inline constexpr float kMostSkew = 0.035f;
// False for plain upright copies (upright and unmirrored), which are drawn another way, and
// for anything that is no such rectangle. `wholePixels`: an upright one's edges are rounded to
// whole pixels, as the renderer rounds its corners (software).
bool isRectangleCopy(const Vertex* v, const ExactFit& fit, int textureWidth, int textureHeight, bool wholePixels,
                     RectangleCopy& out);

}  // namespace engine
