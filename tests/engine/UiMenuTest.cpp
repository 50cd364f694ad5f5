/*
 * Checks which touches a menu claims, when an item's callback fires and which picture an item
 * shows meanwhile. The tests share a scene with a touch-claiming layer behind the menu, so a touch
 * the menu declines is seen to land on the layer. Gestures are sent through the test engine as
 * down, move, up and cancel, and counters raised by the callbacks tell what was activated. The
 * item where a touch began keeps it until release, and it activates if the touch ends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/support/TestEngine.h"

using engine::Menu;
using engine::MenuItemImage;
using engine::Node;
using engine::Sprite;
using engine::Vec2;
using testing_support::TestEngine;

namespace {

// The key names the texture, which lets a test tell later which picture an item is holding.
std::unique_ptr<Sprite> picture(int w, int h, std::uint32_t rgba, const char* key) {
    return Sprite::createWithTexture(engine::Texture::solid(w, h, rgba, key));
}

// A layer that claims every touch it is offered, a menu in front of it with two items:
// "play" centred at (200, 200) and "other" at (400, 200), both 100 x 60.
struct MenuScene {
    // Declared first, so the engine exists before the constructor body creates nodes and registers
    // the listener.
    TestEngine t;
    engine::Layer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* play = nullptr;
    MenuItemImage* other = nullptr;
    Node* holder = nullptr;  // the menu's parent, inside the layer
    int activations = 0;
    int otherActivations = 0;
    Node* lastSender = nullptr;
    int layerBegan = 0;

    MenuScene() {
        auto scene = engine::Scene::create();
        auto l = engine::Layer::create();
        layer = l.get();
        auto listener = std::make_unique<engine::EventListenerTouchOneByOne>();
        // Returning true claims the touch. The callbacks here capture `this`, so a MenuScene must
        // stay where it was built and not be copied or moved.
        listener->onTouchBegan = [this](engine::Touch&) { ++layerBegan; return true; };
        // Tied to the layer's place in the scene graph, so the menu drawn in front of the layer is
        // offered a touch first.
        t.engine().events().addEventListenerWithSceneGraphPriority(std::move(listener), layer);

        holder = layer->addChild(Node::create(), 1, "holder");
        auto m = Menu::create();
        play = m->addItem(MenuItemImage::create(picture(100, 60, 0xff0000ff, "play"), picture(100, 60, 0x00ff00ff, "play-down"),
                                                [this](Node* sender) { ++activations; lastSender = sender; }));
        play->setPosition({200, 200});
        // Has no pressed picture, which covers the case where the normal one must stay visible
        // while held.
        other = m->addItem(MenuItemImage::create(picture(100, 60, 0x0000ffff, "other"), nullptr,
                                                 [this](Node*) { ++otherActivations; }));
        other->setPosition({400, 200});
        menu = holder->addChild(std::move(m), 0, "menu");
        scene->addChild(std::move(l), 0, "layer");
        t.engine().director().runWithScene(std::move(scene));
    }
};

enum class Step { Down, Move, Up, Cancel };
struct Gesture {
    Step step;
    Vec2 at;
};

}  // namespace

TEST(UiMenu, ActivationRules) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture; what they change
        // comes in as the argument.
        void (*prepare)(MenuScene&);
        std::vector<Gesture> gesture;
        bool claimedByMenu;
        int activations;
        int otherActivations = 0;
    };
    auto none = [](MenuScene&) {};
    // An item of 100 x 60 centred at (200, 200) spans x 150 to 250 and y 170 to 230, so "edges
    // count" presses one corner and releases on the opposite one, both inclusive. A touch that
    // began outside the items goes to the layer and does nothing when it later moves over one. A
    // hidden or disabled item, menu or ancestor lets the touch through in the same way.
    const std::vector<Case> cases = {
        {"release inside", none, {{Step::Down, {200, 200}}, {Step::Up, {210, 190}}}, true, 1},
        {"edges count", none, {{Step::Down, {150, 170}}, {Step::Up, {250, 230}}}, true, 1},
        {"release outside", none, {{Step::Down, {200, 200}}, {Step::Move, {300, 300}}, {Step::Up, {300, 300}}}, true, 0},
        {"off and back", none,
         {{Step::Down, {200, 200}}, {Step::Move, {600, 500}}, {Step::Move, {205, 205}}, {Step::Up, {205, 205}}}, true, 1},
        {"released on another item", none,
         {{Step::Down, {200, 200}}, {Step::Move, {400, 200}}, {Step::Up, {400, 200}}}, true, 0, 0},
        {"began outside items", none, {{Step::Down, {300, 400}}, {Step::Move, {200, 200}}, {Step::Up, {200, 200}}}, false, 0},
        {"disabled item", [](MenuScene& s) { s.play->setEnabled(false); },
         {{Step::Down, {200, 200}}, {Step::Up, {200, 200}}}, false, 0},
        {"invisible item", [](MenuScene& s) { s.play->setVisible(false); },
         {{Step::Down, {200, 200}}, {Step::Up, {200, 200}}}, false, 0},
        {"invisible menu", [](MenuScene& s) { s.menu->setVisible(false); },
         {{Step::Down, {200, 200}}, {Step::Up, {200, 200}}}, false, 0},
        {"invisible ancestor", [](MenuScene& s) { s.holder->setVisible(false); },
         {{Step::Down, {200, 200}}, {Step::Up, {200, 200}}}, false, 0},
        {"disabled menu", [](MenuScene& s) { s.menu->setEnabled(false); },
         {{Step::Down, {200, 200}}, {Step::Up, {200, 200}}}, false, 0},
        {"cancelled", none, {{Step::Down, {200, 200}}, {Step::Cancel, {200, 200}}}, true, 0},
        {"other item", none, {{Step::Down, {400, 200}}, {Step::Up, {400, 200}}}, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, since prepare() hides or disables parts of it and the counters
        // must start at zero.
        MenuScene s;
        c.prepare(s);
        bool claimed = false;
        for (const Gesture& g : c.gesture) {
            switch (g.step) {
                case Step::Down: claimed = s.t.down(g.at); break;
                case Step::Move: s.t.move(g.at); break;
                case Step::Up: s.t.up(g.at); break;
                case Step::Cancel: s.t.cancel(g.at); break;
            }
        }
        EXPECT_TRUE(claimed) << "someone always claims: the menu or the layer behind it";
        // Each gesture has a single down, so the layer's count is 0 when the menu took it and 1
        // when the menu let it pass.
        EXPECT_EQ(s.layerBegan, c.claimedByMenu ? 0 : 1);
        EXPECT_EQ(s.activations, c.activations);
        EXPECT_EQ(s.otherActivations, c.otherActivations);
        // However the gesture ended, by release, cancel or never being claimed, no item may stay
        // highlighted.
        EXPECT_FALSE(s.play->isSelected());
        EXPECT_FALSE(s.other->isSelected());
        if (c.activations) {
            EXPECT_EQ(s.lastSender, s.play);
        }
    }
}

TEST(UiMenu, PressedImageFollowsTheFinger) {
    MenuScene s;
    EXPECT_EQ(s.play->getShownImage(), s.play->getNormalImage());
    s.t.down({200, 200});
    EXPECT_EQ(s.play->getShownImage(), s.play->getSelectedImage());
    EXPECT_TRUE(s.play->getSelectedImage()->isVisible());
    EXPECT_FALSE(s.play->getNormalImage()->isVisible());
    // (100, 100) is outside the item, which starts at x = 150 and y = 170. The highlight goes, but
    // the touch still belongs to the item, so moving back restores it.
    s.t.move({100, 100});
    EXPECT_EQ(s.play->getShownImage(), s.play->getNormalImage());
    s.t.move({200, 200});
    EXPECT_EQ(s.play->getShownImage(), s.play->getSelectedImage());
    s.t.up({200, 200});
    EXPECT_EQ(s.play->getShownImage(), s.play->getNormalImage());
    // Without a pressed picture the normal one stays.
    s.t.down({400, 200});
    EXPECT_EQ(s.other->getShownImage(), s.other->getNormalImage());
    EXPECT_TRUE(s.other->getNormalImage()->isVisible());
    s.t.up({400, 200});
}

TEST(UiMenu, CallbackMayReplaceTheItemsPictures) {
    // The sound button: its callback swaps in one new picture as normal and pressed image.
    MenuScene s;
    int toggles = 0;
    s.play->setCallback([&](Node* sender) {
        ++toggles;
        auto* item = static_cast<MenuItemImage*>(sender);
        // This runs while the item is still finishing its own touch, so the item must not go on
        // using the pictures it had before the callback. Odd counts give "off" and even ones "on".
        item->setImage(picture(80, 50, toggles % 2 ? 0x333333ff : 0xccccccff, toggles % 2 ? "off" : "on"));
    });
    s.t.tap({200, 200});
    ASSERT_EQ(toggles, 1);
    EXPECT_EQ(s.play->getSelectedImage(), nullptr);
    EXPECT_EQ(s.play->getNormalImage()->getTexture()->key(), "off");
    EXPECT_EQ(s.play->getContentSize(), (engine::Size{80, 50}));
    // The item began with a normal and a pressed picture; one child left shows that setImage
    // removed both before adding the new one.
    EXPECT_EQ(s.play->getChildrenCount(), 1u);
    s.t.down({200, 200});
    EXPECT_EQ(s.play->getShownImage(), s.play->getNormalImage());
    s.t.up({200, 200});
    EXPECT_EQ(toggles, 2);
    EXPECT_EQ(s.play->getNormalImage()->getTexture()->key(), "on");
}

TEST(UiMenu, ItemRemovedDuringTheTouchIsNotActivated) {
    MenuScene s;
    s.t.down({200, 200});
    // The menu has claimed this touch and must forget the item before the release arrives. `play`
    // must not be dereferenced after the next frame, so the checks read the counters instead.
    s.play->removeFromParent();
    s.t.frames(1);  // the item is gone for good
    s.t.up({200, 200});
    EXPECT_EQ(s.activations, 0);
    // The menu still works for what is left.
    s.t.tap({400, 200});
    EXPECT_EQ(s.otherActivations, 1);
}

TEST(UiMenu, RemovingEveryListenerLeavesTheMenuDeaf) {
    MenuScene s;
    s.t.engine().events().removeAllEventListeners();
    // The layer's listener went as well as the menu's, so nobody claims the tap and it returns
    // false.
    EXPECT_FALSE(s.t.tap({200, 200}));
    EXPECT_EQ(s.activations, 0);
}
