/*
 * Packs the vertices of a frame's batches into one array; batches hold start indices, which
 * survive its reallocation.
 */
#include "engine/render/FrameRecording.h"

namespace engine {

void FrameRecording::clear() {
    vertices_.clear();
    batches_.clear();
}

void FrameRecording::add(const Texture* texture, const Vertex* vertices, int count) {
    batches_.push_back({texture, vertices_.size(), count});
    vertices_.insert(vertices_.end(), vertices, vertices + count);
}

}  // namespace engine
