/*
 * Draws a texture stretched over the node's content size, tinted with the displayed colour and
 * opacity. Both factories and the file overload of setTexture end in the texture overload, which
 * settles the final name and size.
 */
#include "engine/nodes/Sprite.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_unique<Sprite>();
    s->setTexture(file);
    return s;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    auto s = std::make_unique<Sprite>();
    s->setTexture(std::move(texture));
    return s;
}

void Sprite::setTexture(const std::string& file) {
    // Stored before loading, so the requested name remains when no texture comes back; a texture
    // with a key replaces it.
    fileName_ = file;
    setTexture(Engine::get().textures().addImage(file));
}

// Only a content size of exactly 0 by 0 takes the picture's size; any other is kept, whatever the
// new picture measures.
void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    if (texture_ && !texture_->key().empty()) fileName_ = texture_->key();
    Size cs = getContentSize();
    if (texture_ && cs.width == 0.f && cs.height == 0.f)
        setContentSize({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

void Sprite::draw(RenderContext& ctx, const AffineTransform& transform) {
    if (!texture_) return;
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Color3B c = getDisplayedColor();
    ctx.drawTexture(*texture_, transform, getContentSize(), {c.r, c.g, c.b, opacity}, {}, flipX_, flipY_);
}

}  // namespace engine
