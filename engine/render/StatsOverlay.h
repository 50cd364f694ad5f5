#pragma once
// The frame-statistics overlay: three rows of digits at the bottom-left, drawn as blocks
// (no font): frames drawn so far, frames per second, nodes drawn. Each row starts with a
// coloured mark: white frames, green fps, yellow nodes.

#include <cstddef>
#include <cstdint>

namespace engine {

class RenderContext;

struct FrameStats {
    std::uint64_t frames = 0;
    double fps = 0.0;
    std::size_t nodes = 0;
};

void drawFrameStats(RenderContext& ctx, const FrameStats& stats);

}  // namespace engine
