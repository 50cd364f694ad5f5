/*
 * Turns one touch at a time into presses of the menu's items. The began handler picks an item and
 * stores it in tracked_; the moved, ended and cancelled handlers fetch it again through
 * getTrackedItem(), so an item removed during the touch is dropped. Returning false from the began
 * handler leaves the touch unclaimed.
 */
#include "engine/ui/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

Menu::Menu() { setContentSize(Director::kDesignSize); }

std::unique_ptr<Menu> Menu::create() { return std::make_unique<Menu>(); }

std::unique_ptr<Menu> Menu::createWithItem(std::unique_ptr<MenuItem> item) {
    auto menu = create();
    menu->addItem(std::move(item));
    return menu;
}

void Menu::onEnter() {
    Node::onEnter();
    if (listening_) return;
    // Registered once: after "remove every listener" the menu stays deaf, like any other.
    listening_ = true;
    auto listener = std::make_unique<EventListenerTouchOneByOne>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
    Engine::get().events().addEventListenerWithSceneGraphPriority(std::move(listener), this);
}

bool Menu::isShownAndEnabled() const {
    if (!enabled_) return false;
    // Starts at the menu itself and climbs to the root, as one hidden ancestor hides everything
    // below it.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Menu::hits(const MenuItem& item, Vec2 worldPoint) const {
    // The bounding box lies in the menu's space, so the point is converted with the menu's
    // transform, not the item's.
    return item.isVisible() && item.isEnabled() && item.getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& kids = getChildren();
    // Walks the children from last to first, so the later of two overlapping items wins. A hidden
    // or disabled item is passed over and one behind it can be hit.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && hits(*item, worldPoint)) return item;
    }
    return nullptr;
}

MenuItem* Menu::getTrackedItem() const {
    MenuItem* item = tracked_.get();
    if (!item) return nullptr;
    // The handle alone is not enough: an item moved to another parent is still alive but no longer
    // belongs to this menu.
    for (Node* child : getChildren())
        if (child == item) return item;
    return nullptr;
}

bool Menu::onTouchBegan(Touch& touch) {
    tracked_.reset();
    if (!isShownAndEnabled()) return false;
    MenuItem* item = itemAt(touch.getLocation());
    if (!item) return false;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    MenuItem* item = getTrackedItem();
    if (!item) return;
    // An item that is hidden or disabled during the touch counts as outside, so it lets go on the
    // next move.
    const bool inside = hits(*item, touch.getLocation());
    if (inside && !item->isSelected()) item->selected();
    else if (!inside && item->isSelected()) item->unselected();
}

void Menu::onTouchEnded(Touch& touch) {
    MenuItem* item = getTrackedItem();
    // Cleared before activate(), whose callback may change the menu or remove the item. Nothing
    // here touches either one after that call.
    tracked_ = nullptr;
    if (!item) return;
    item->unselected();
    if (isShownAndEnabled() && hits(*item, touch.getLocation())) item->activate();
}

void Menu::onTouchCancelled(Touch&) {
    MenuItem* item = getTrackedItem();
    tracked_ = nullptr;
    if (item) item->unselected();
}

}  // namespace engine
