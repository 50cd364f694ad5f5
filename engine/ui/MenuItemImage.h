#pragma once
// A menu item drawn with pictures: the normal one, and the pressed one while selected (the
// normal one serves when there is none). The pictures are child sprites anchored at the
// item's bottom-left; the item takes the normal picture's size.

#include <memory>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemImage : public MenuItem {
public:
    MenuItemImage();

    // selectedImage "" means the normal picture serves for both states.
    static std::unique_ptr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                                 Callback callback = {});
    static std::unique_ptr<MenuItemImage> create(std::unique_ptr<Sprite> normal, std::unique_ptr<Sprite> selected,
                                                 Callback callback = {});

    // Replacing a picture retires the old sprite at the end of the frame, so this is safe
    // from inside the item's own callback. nullptr clears the picture.
    void setNormalImage(std::unique_ptr<Sprite> image);
    void setSelectedImage(std::unique_ptr<Sprite> image);
    // One picture for both states.
    void setImage(std::unique_ptr<Sprite> image);

    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_; }
    // The picture showing now.
    Sprite* getShownImage() const;

    const char* typeName() const override { return "MenuItemImage"; }

protected:
    void updateLook() override;

private:
    Sprite* adopt(std::unique_ptr<Sprite> image, Sprite* old, int z);

    Sprite* normal_ = nullptr;    // child, owned by the tree
    Sprite* selected_ = nullptr;  // child, owned by the tree
};

}  // namespace engine
