#pragma once
// A translucent rectangle blended onto an ARGB8888 surface with the arithmetic of SDL's
// software fill (colour premultiplied, then d = d * (255 - a) / 255 + c per channel), by
// table instead of per-pixel arithmetic: a dimming veil over the whole output in a third
// of SDL's time.

#include "engine/base/Color.h"
#include "engine/render/QuadShapes.h"

struct SDL_Surface;

namespace engine {

// `area` in pixels, clipped to the surface. False when the surface is of another layout.
bool blendFill(SDL_Surface* surface, TexelRect area, Color4B colour);

}  // namespace engine
