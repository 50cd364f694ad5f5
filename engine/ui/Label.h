#pragma once
// A line or block of text (SDL2_ttf, DejaVu by default). The content size is the text's size;
// the anchor is the centre. Each setter lays the text out again at once, so the size is
// right straight after it. A missing font logs once and leaves the label at size 0.

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/nodes/Node.h"
#include "engine/ui/TextRenderer.h"

namespace engine {

class Texture;

class Label : public Node {
public:
    Label();
    // fontFile "" takes the default font (FontLibrary::kDefaultFont).
    static std::unique_ptr<Label> create(const std::string& text, float fontSize = 24.f,
                                         const std::string& fontFile = "");

    const std::string& getString() const { return text_; }
    void setString(const std::string& text);
    float getFontSize() const { return style_.fontSize; }
    void setFontSize(float size);
    const std::string& getFontFile() const { return style_.fontFile; }
    void setFontFile(const std::string& file);
    // Wrapping width in design units; 0 (the default) breaks only at '\n'.
    float getWidth() const { return style_.width; }
    void setWidth(float width);
    TextAlignment getAlignment() const { return style_.alignment; }
    void setAlignment(TextAlignment alignment);
    // The glyph colour (white by default); the node's colour and opacity multiply it.
    Color4B getTextColor() const { return textColor_; }
    void setTextColor(Color4B color) { textColor_ = color; }

    std::size_t getLineCount() const { return lineCount_; }
    bool hasFont() const { return fontFound_; }
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    void draw(RenderContext& ctx, const AffineTransform& transform) override;
    const char* typeName() const override { return "Label"; }

private:
    void refresh();

    std::string text_;
    TextStyle style_;
    Color4B textColor_{};
    std::shared_ptr<Texture> texture_;
    std::size_t lineCount_ = 0;
    bool fontFound_ = false;
};

}  // namespace engine
