#pragma once
// The parts of a big picture that are not wholly see-through, as a few rectangles: a panel's
// frame around an empty middle, a board with wide clear borders. Drawing only these parts
// draws the same pixels (a see-through texel changes nothing under it) in a fraction of the
// time the software blitter spends on the whole picture.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/QuadShapes.h"

namespace engine {

using ShowingParts = std::vector<TexelRect>;

// `argb` holds `width` x `height` words 0xAARRGGBB. nullptr when the picture is small, or
// when leaving out its see-through parts would not save much.
std::shared_ptr<const ShowingParts> findShowingParts(const std::uint32_t* argb, int width, int height);

}  // namespace engine
