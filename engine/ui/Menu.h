#pragma once
// A node that holds menu items and presses them by touch. It covers the design area from the
// origin; items are placed in its space. A touch is claimed (and swallowed) only when it
// begins on an enabled, visible item of an enabled menu that is visible with all its
// ancestors; the hit test is the item's bounding box in the menu's space, edges included.
// The item stays pressed while the finger is on it, lets go when the finger moves off, takes
// it again when the finger comes back, and is activated by a release inside it. A cancelled
// touch activates nothing. Touches come through one swallowing one-by-one listener with
// scene-graph priority, registered when the menu first enters a running scene.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/nodes/Node.h"
#include "engine/ui/MenuItem.h"

namespace engine {

struct Touch;

class Menu : public Node {
public:
    Menu();
    static std::unique_ptr<Menu> create();
    static std::unique_ptr<Menu> createWithItem(std::unique_ptr<MenuItem> item);

    template <class T>
    T* addItem(std::unique_ptr<T> item, int localZOrder = 0) {
        static_assert(std::is_base_of_v<MenuItem, T>);
        return addChild(std::move(item), localZOrder);
    }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The item the current touch began on, if it is still in this menu.
    MenuItem* getTrackedItem() const;
    // The front-most enabled, visible item under a design-space point.
    MenuItem* itemAt(Vec2 worldPoint) const;

    void onEnter() override;
    const char* typeName() const override { return "Menu"; }

private:
    bool onTouchBegan(Touch& touch);
    void onTouchMoved(Touch& touch);
    void onTouchEnded(Touch& touch);
    void onTouchCancelled(Touch& touch);
    bool isShownAndEnabled() const;
    bool hits(const MenuItem& item, Vec2 worldPoint) const;

    bool enabled_ = true;
    bool listening_ = false;
    Handle<MenuItem> tracked_;  // the item may be removed while the finger is down
};

}  // namespace engine
