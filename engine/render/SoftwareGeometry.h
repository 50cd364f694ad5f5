#pragma once
// What SDL's software renderer (SDL 2.26) may be given without harm, as measured:
// - A textured triangle that is not half of an upright rectangle has each of its texels
//   found with 32-bit arithmetic that overflows, and reads outside the picture (SIGSEGV),
//   once the largest texel coordinate times twice the triangle's area in pixels passes about
//   2^29: a 1500-pixel picture turned over 600 x 600 pixels, a 4096-pixel one over 400 x 400.
// - An upright rectangle, and a turned copy, are first scaled to the whole destination, then
//   cut to the output: a 32-pixel picture stretched over 10000 x 10000 pixels takes 400 MB.
// So before the software renderer gets geometry: what is wholly off the output is dropped,
// what reaches far past it is cut to the output, and triangles whose arithmetic would
// overflow are split into smaller ones. Everything else passes as it is, pixel for pixel.

#include <vector>

#include "engine/base/Geometry.h"

struct SDL_Vertex;

namespace engine {

// Triangles (`count` vertices, output pixels) of a picture `textureWidth` x `textureHeight`
// (0 x 0 for a plain fill) made safe for an `output`-sized target. False when they are safe
// as they are; otherwise the vertices to draw instead are in `out` (maybe none).
bool softwareSafeGeometry(const SDL_Vertex* vertices, int count, int textureWidth, int textureHeight, Size output,
                          std::vector<SDL_Vertex>& out);

// Whether a picture may be scaled and turned into `dst` (output pixels, before turning) by the
// software renderer: false when its turned extent reaches far past the output.
bool softwareCopyFits(const Rect& dst, Size output);

}  // namespace engine
