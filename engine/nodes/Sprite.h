#pragma once

#include <memory>
#include <string>

#include "engine/nodes/Node.h"

namespace engine {

class Texture;

// A picture node. Made from a file it takes the picture's size and anchors at its centre.
// Replacing the picture of an existing sprite keeps the content size and stretches the new
// picture into it (a downloaded banner or a photo fits its frame).
class Sprite : public Node {
public:
    Sprite();
    // A missing file logs one line and gives an empty sprite of size 0.
    static std::unique_ptr<Sprite> create(const std::string& file);
    static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);

    // Loads through the texture cache; keeps the content size once it has one.
    void setTexture(const std::string& file);
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    // The file the picture came from ("" when none).
    const std::string& getFileName() const { return fileName_; }

    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }

    void draw(RenderContext& ctx, const AffineTransform& transform) override;
    const char* typeName() const override { return "Sprite"; }

private:
    std::shared_ptr<Texture> texture_;
    std::string fileName_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
