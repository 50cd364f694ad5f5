#pragma once
// Where the hint hand points: the spot its finger touches and the side the hand stands on,
// beside the thing it shows, never over it (from below for a face, so the eyes stay free).

#include "engine/base/Geometry.h"

namespace game {

enum class HintFrom { Above, Below, Left, Right };

struct HintPoint {
    engine::Vec2 at;  // what the finger touches, in the scene layer's space
    HintFrom from = HintFrom::Above;
};

}  // namespace game
