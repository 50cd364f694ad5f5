#pragma once
// A horizontal bar over a picture: of a percentage 0..100 it shows the left part of the
// picture, growing to the right (midpoint (0, y), change rate (1, 0)). The node is sized and
// anchored like a sprite of the picture. A progress-to action drives it through
// PercentageTarget.

#include <memory>
#include <string>

#include "engine/actions/PercentageTarget.h"
#include "engine/nodes/Node.h"

namespace engine {

class Texture;

class ProgressBar : public Node, public PercentageTarget {
public:
    ProgressBar();
    // A missing picture logs one line (texture cache) and gives a bar of size 0.
    static std::unique_ptr<ProgressBar> create(const std::string& file);
    static std::unique_ptr<ProgressBar> createWithTexture(std::shared_ptr<Texture> texture);

    // The first picture sets the content size; later ones are stretched into it.
    void setTexture(const std::string& file);
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    float getPercentage() const override { return percentage_; }
    // Clamped to 0..100 (NaN counts as 0). Starts at 0.
    void setPercentage(float percent) override;

    // The shown part, in node space: (0, 0, width * percentage / 100, height).
    Rect getVisibleRect() const;

    void draw(RenderContext& ctx, const AffineTransform& transform) override;
    const char* typeName() const override { return "ProgressBar"; }

private:
    std::shared_ptr<Texture> texture_;
    float percentage_ = 0.f;
};

}  // namespace engine
