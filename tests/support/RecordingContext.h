#pragma once
// A render context that keeps every draw call (picture and vertices) instead of drawing.

#include <vector>

#include "engine/render/RenderContext.h"

namespace testing_support {

struct RecordingContext : engine::RenderContext {
    struct Call {
        const engine::Texture* texture;
        std::vector<engine::Vertex> vertices;
    };
    std::vector<Call> calls;

    void drawTriangles(const engine::Texture* texture, const engine::Vertex* v, int count) override {
        calls.push_back({texture, std::vector<engine::Vertex>(v, v + count)});
    }
    // The calls that drew a picture (not a plain colour).
    std::vector<const Call*> textured() const {
        std::vector<const Call*> out;
        for (const auto& c : calls)
            if (c.texture) out.push_back(&c);
        return out;
    }
    std::size_t vertexCount() const {
        std::size_t n = 0;
        for (const auto& c : calls) n += c.vertices.size();
        return n;
    }
};

}  // namespace testing_support
