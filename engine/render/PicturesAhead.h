#pragma once
// Pictures to upload before they show: those of a scene about to come in (hidden ones
// included), and those a frame has but cannot show (cut off or covered). Collected and used
// within one frame: only then are the pictures known to be alive.

#include <vector>

#include "engine/render/RenderContext.h"

namespace engine {

class Node;

class PicturesAhead final : public RenderContext {
public:
    // Every picture in the tree, whether it is visible or not.
    void addTree(Node& root);
    void add(const Texture* texture);
    void drawTriangles(const Texture* texture, const Vertex*, int) override { add(texture); }

    const std::vector<const Texture*>& pictures() const { return pictures_; }
    void clear() { pictures_.clear(); }

private:
    std::vector<const Texture*> pictures_;
};

}  // namespace engine
