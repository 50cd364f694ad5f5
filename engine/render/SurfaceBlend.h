#pragma once
// A translucent rectangle blended onto an ARGB8888 surface with the arithmetic of SDL's
// software fill (colour premultiplied, then d = d * (255 - a) / 255 + c per channel), two
// channels at a time in one word: a dimming veil over the whole output in a tenth of
// SDL's time.

#include "engine/base/Color.h"
#include "engine/render/QuadShapes.h"

struct SDL_Surface;

namespace engine {

// `area` in pixels, clipped to the surface. False when the surface is of another layout.
bool blendFill(SDL_Surface* surface, TexelRect area, Color4B colour);

// The part `from` of an ARGB8888 picture (`pitch` bytes a row) blended at its size onto the
// surface with its top-left at `x`, `y`, multiplied by `mod` first, with the arithmetic of
// SDL's blitter for a tinted or faded picture with see-through pixels. See-through pixels
// are passed over, which makes text several times faster to draw. Clipped to the surface.
bool blendPicture(SDL_Surface* surface, const void* pixels, int pitch, TexelRect from, int x, int y, Color4B mod);

}  // namespace engine
