/*
 * Builds the corner's labels, pictures and buttons as named children of the parent it is given.
 * The parent takes ownership; the returned pointers are for further setting up.
 */
#include "game/grownups/CornerWidgets.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"

namespace game::corner {

using namespace engine;

Label* addText(Node* parent, const std::string& name, const std::string& text, Vec2 at, float size, Color4B ink,
               Weight weight, Align align, float wrapWidth) {
    auto label = Label::create(text, size, weight == Weight::Bold ? FontLibrary::kDefaultBoldFont : "");
    label->setTextColor(ink);
    if (wrapWidth > 0.f) label->setWidth(wrapWidth);
    label->setAlignment(align == Align::Left ? TextAlignment::Left : TextAlignment::Center);
    // With the anchor at the middle of the left edge, `at` is where the text begins.
    if (align == Align::Left) label->setAnchorPoint({0.f, 0.5f});
    label->setPosition(at);
    return parent->addChild(std::move(label), 1, name);
}

Sprite* addPicture(Node* parent, const std::string& name, const std::string& file, Vec2 at, int z) {
    auto sprite = Sprite::create(file);
    sprite->setPosition(at);
    return parent->addChild(std::move(sprite), z, name);
}

Sprite* addButton(Node* parent, const std::string& name, const std::string& file, const std::string& word, Vec2 at,
                  float size) {
    Sprite* button = addPicture(parent, name, file, at);
    const Size box = button->getContentSize();
    // The word is placed in the picture's own space, with 3 added to the middle's y: on a 200 x 80
    // picture it sits at (100, 43).
    addText(button, "label", word, {box.width / 2.f, box.height / 2.f + 3.f}, size, kOnColour, Weight::Bold);
    return button;
}

void addDim(Node* parent, std::uint8_t opacity) {
    auto dim = Sprite::create("ui/dim.png");
    dim->setPosition(480.f, 320.f);
    // 16 x 60 is 960 and 16 x 40 is 640, centred on (480, 320).
    dim->setScale(60.f, 40.f);  // the 16 x 16 picture over the whole design area
    dim->setOpacity(opacity);
    parent->addChild(std::move(dim), -1, "dim");
}

void pulse(Node* node) {
    if (!node) return;
    // Without this and the reset below, a second press during a pulse would start from a
    // half-shrunk scale. It also ends any other action on the node.
    node->stopAllActions();
    node->setScale(1.f);
    node->runAction(Sequence::create(ScaleTo::create(0.08, 0.94f), ScaleTo::create(0.08, 1.f)));
}

}  // namespace game::corner
