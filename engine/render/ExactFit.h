#pragma once
// The exact-fit view: the whole design area is stretched over the output in both directions
// independently (no borders, no cropping, the aspect may distort). Design space has its
// origin bottom-left and y up; output pixels (and window points) start top-left, y down.

#include "engine/base/Geometry.h"

namespace engine {

struct ExactFit {
    Size design{960.f, 640.f};
    Size output{960.f, 640.f};

    Vec2 designToOutput(Vec2 p) const {
        return {p.x * scaleX(), (design.height - p.y) * scaleY()};
    }
    // A degenerate output (a minimised window) maps everything to the design origin.
    Vec2 outputToDesign(Vec2 px) const {
        if (output.width <= 0.f || output.height <= 0.f) return {};
        return {px.x * design.width / output.width, design.height - px.y * design.height / output.height};
    }
    float scaleX() const { return design.width > 0.f ? output.width / design.width : 0.f; }
    float scaleY() const { return design.height > 0.f ? output.height / design.height : 0.f; }
};

}  // namespace engine
