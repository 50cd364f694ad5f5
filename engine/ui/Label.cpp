/*
 * Keeps a rendered texture of the text in step with its style. Changes to text, size, font, width
 * or alignment go through refresh(), which renders again and updates the content size; the text
 * colour is applied only as a tint in draw(), so changing it needs no new layout.
 */
#include "engine/ui/Label.h"

#include "engine/render/RenderContext.h"
#include "engine/textures/Texture.h"

namespace engine {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<Label> Label::create(const std::string& text, float fontSize, const std::string& fontFile) {
    auto label = std::make_unique<Label>();
    label->text_ = text;
    label->style_.fontSize = fontSize;
    label->style_.fontFile = fontFile;
    label->refresh();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setFontSize(float size) {
    style_.fontSize = size;
    refresh();
}

void Label::setFontFile(const std::string& file) {
    style_.fontFile = file;
    refresh();
}

void Label::setWidth(float width) {
    // Zero, negative and NaN widths all become 0, which turns wrapping off.
    style_.width = width > 0.f ? width : 0.f;
    refresh();
}

void Label::setAlignment(TextAlignment alignment) {
    style_.alignment = alignment;
    refresh();
}

void Label::refresh() {
    RenderedText r = TextRenderer::render(text_, style_);
    texture_ = std::move(r.texture);
    lineCount_ = r.lines.size();
    fontFound_ = r.fontFound;
    setContentSize(r.size);
}

void Label::draw(RenderContext& ctx, const AffineTransform& transform) {
    if (!texture_) return;
    const Color3B c = getDisplayedColor();
    const unsigned opacity = getDisplayedOpacity();
    // Each channel is scaled with 255 as one: 200 times 128 gives 100 after integer division, and
    // 255 leaves the other factor unchanged.
    const Color4B tint{static_cast<std::uint8_t>(textColor_.r * c.r / 255u),
                       static_cast<std::uint8_t>(textColor_.g * c.g / 255u),
                       static_cast<std::uint8_t>(textColor_.b * c.b / 255u),
                       static_cast<std::uint8_t>(textColor_.a * opacity / 255u)};
    const Size size = getContentSize();
    ctx.drawTexture(*texture_, transform, size, tint);
}

}  // namespace engine
