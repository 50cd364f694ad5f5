/*
 * Keeps up to two child sprites and makes one of them visible according to the pressed state. Both
 * setters hand their sprite to adopt, which swaps it into the node tree, and then call updateLook
 * to recompute visibility. The fields are plain pointers into that tree, so they must change
 * together with the children.
 */
#include "engine/ui/MenuItemImage.h"

namespace engine {

MenuItemImage::MenuItemImage() = default;

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalImage,
                                                     const std::string& selectedImage, Callback callback) {
    return create(Sprite::create(normalImage), selectedImage.empty() ? nullptr : Sprite::create(selectedImage),
                  std::move(callback));
}

std::unique_ptr<MenuItemImage> MenuItemImage::create(std::unique_ptr<Sprite> normal, std::unique_ptr<Sprite> selected,
                                                     Callback callback) {
    auto item = std::make_unique<MenuItemImage>();
    item->setNormalImage(std::move(normal));
    item->setSelectedImage(std::move(selected));
    item->setCallback(std::move(callback));
    return item;
}

// Returns the pointer to store in the field. A null image returns nullptr, so the field doesn't
// keep pointing at the removed child.
Sprite* MenuItemImage::adopt(std::unique_ptr<Sprite> image, Sprite* old, int z) {
    if (old) removeChild(old);
    if (!image) return nullptr;
    image->setAnchorPoint({0.f, 0.f});
    image->setPosition({0.f, 0.f});
    return addChild(std::move(image), z);
}

void MenuItemImage::setNormalImage(std::unique_ptr<Sprite> image) {
    normal_ = adopt(std::move(image), normal_, 0);
    setContentSize(normal_ ? normal_->getContentSize() : Size{});
    updateLook();
}

void MenuItemImage::setSelectedImage(std::unique_ptr<Sprite> image) {
    selected_ = adopt(std::move(image), selected_, 1);
    updateLook();
}

void MenuItemImage::setImage(std::unique_ptr<Sprite> image) {
    // Without a pressed picture, getShownImage falls back to the normal one in both states.
    setSelectedImage(nullptr);
    setNormalImage(std::move(image));
}

// Here selected_ is the pressed sprite; the base class keeps its pressed flag private, hence
// isSelected().
Sprite* MenuItemImage::getShownImage() const { return isSelected() && selected_ ? selected_ : normal_; }

void MenuItemImage::updateLook() {
    Sprite* shown = getShownImage();
    if (normal_) normal_->setVisible(normal_ == shown);
    if (selected_) selected_->setVisible(selected_ == shown);
}

}  // namespace engine
