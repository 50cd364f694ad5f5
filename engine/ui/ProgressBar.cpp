/*
 * Draws the left share of a texture, cut in proportion to the percentage. The percentage is kept
 * within 0..100 by its setter, so the drawing code divides and multiplies without further checks.
 * getVisibleRect gives the target area in node units, and draw takes the matching share of the
 * texture in pixels.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

namespace engine {

ProgressBar::ProgressBar() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<ProgressBar> ProgressBar::create(const std::string& file) {
    auto bar = std::make_unique<ProgressBar>();
    bar->setTexture(file);
    return bar;
}

std::unique_ptr<ProgressBar> ProgressBar::createWithTexture(std::shared_ptr<Texture> texture) {
    auto bar = std::make_unique<ProgressBar>();
    bar->setTexture(std::move(texture));
    return bar;
}

void ProgressBar::setTexture(const std::string& file) { setTexture(Engine::get().textures().addImage(file)); }

void ProgressBar::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    const Size cs = getContentSize();
    // A size set beforehand, or taken from an earlier picture, is kept, since both sides must be 0
    // here.
    if (texture_ && cs.width == 0.f && cs.height == 0.f)
        setContentSize({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

void ProgressBar::setPercentage(float percent) {
    // NaN is caught first because std::clamp would pass it through.
    percentage_ = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f);
}

Rect ProgressBar::getVisibleRect() const {
    const Size cs = getContentSize();
    return {0.f, 0.f, cs.width * percentage_ / 100.f, cs.height};
}

void ProgressBar::draw(RenderContext& ctx, const AffineTransform& transform) {
    const Rect shown = getVisibleRect();
    if (!texture_ || shown.size.width <= 0.f || shown.size.height <= 0.f) return;
    const Color3B c = getDisplayedColor();
    const Color4B tint{c.r, c.g, c.b, getDisplayedOpacity()};
    // Both widths shrink by the same share, so the picture isn't squeezed: at 25, a 400-pixel
    // texture on a 200-unit bar draws its first 100 pixels 50 units wide.
    const Rect region{0.f, 0.f, static_cast<float>(texture_->width()) * percentage_ / 100.f,
                      static_cast<float>(texture_->height())};
    ctx.drawTexture(*texture_, transform, shown.size, tint, region);
}

}  // namespace engine
