#pragma once
// Something a Menu can press: it is selected while the finger is on it and activated when
// the finger is lifted inside it. The anchor is the centre.

#include <cstdint>
#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    // Receives the item that was activated.
    using Callback = std::function<void(Node* sender)>;

    MenuItem();

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }

    // Pressed / released look (the Menu calls these).
    virtual void selected();
    virtual void unselected();
    // Runs the callback when enabled.
    virtual void activate();

    const char* typeName() const override { return "MenuItem"; }

protected:
    // Called when the enabled or selected state changes.
    virtual void updateLook() {}

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
