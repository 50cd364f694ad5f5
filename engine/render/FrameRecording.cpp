#include "engine/render/FrameRecording.h"

#include <algorithm>

namespace engine {

void FrameRecording::clear() {
    vertices_.clear();
    batches_.clear();
}

void FrameRecording::add(const Texture* texture, const Vertex* vertices, int count) {
    batches_.push_back({texture, vertices_.size(), count});
    vertices_.insert(vertices_.end(), vertices, vertices + count);
}

bool fillsOutput(const Vec2 p[6], float width, float height) {
    // Two triangles sharing the diagonal a-c of the rectangle a b c d.
    if (!(p[3] == p[0]) || !(p[4] == p[2])) return false;
    const Vec2 a = p[0], b = p[1], c = p[2], d = p[5];
    if (a.x == c.x || a.y == c.y) return false;
    const Vec2 u{a.x, c.y}, v{c.x, a.y};
    if (!((b == u && d == v) || (b == v && d == u))) return false;
    return std::min(a.x, c.x) <= 0.f && std::min(a.y, c.y) <= 0.f && std::max(a.x, c.x) >= width &&
           std::max(a.y, c.y) >= height;
}

}  // namespace engine
