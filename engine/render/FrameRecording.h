#pragma once
// What a frame draws, kept until the frame is complete so the renderer can leave out what
// cannot be seen: everything under an opaque rectangle that covers the whole output.

#include <cstddef>
#include <vector>

#include "engine/render/RenderContext.h"

namespace engine {

class FrameRecording {
public:
    struct Batch {
        const Texture* texture;  // null: plain colour; alive until the frame is drawn
        std::size_t first;       // into vertices()
        int count;
    };

    void clear();
    void add(const Texture* texture, const Vertex* vertices, int count);
    const std::vector<Batch>& batches() const { return batches_; }
    const Vertex* vertices(const Batch& batch) const { return vertices_.data() + batch.first; }

private:
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace engine
