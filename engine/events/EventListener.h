#pragma once
// Listeners are owned by the event dispatcher; callers keep a Handle where one may be
// removed before they are done with it. A listener bound
// to a node (scene-graph priority) is paused while the node is not in the running scene and
// removed with it.

#include <functional>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/events/Touch.h"

namespace engine {

class Node;

class EventListener : public Trackable {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Acceleration };

    explicit EventListener(Type type) : type_(type) {}
    virtual ~EventListener() = default;

    Type getType() const { return type_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool removed_ = false;
    Node* node_ = nullptr;   // scene-graph priority when set
    int fixedPriority_ = 0;  // used when node_ is null; lower first, never 0
    unsigned long long order_ = 0;
};

// One touch at a time. onTouchBegan returning true claims the touch: only a claiming listener
// gets its moved / ended / cancelled, and with swallowing on nobody after it sees the began.
class EventListenerTouchOneByOne : public EventListener {
public:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool swallowTouches = true;
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool claimed_ = false;
};

// Sees every touch, never swallows.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
    std::function<void(const std::vector<Touch*>&)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&)> onTouchesCancelled;
};

// With swallowKeys on, the listeners after this one hear no key while it is deliverable (a
// modal panel that takes every key; give it a low fixed priority so it comes first).
class EventListenerKeyboard : public EventListener {
public:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool swallowKeys = false;
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

class EventListenerAcceleration : public EventListener {
public:
    EventListenerAcceleration() : EventListener(Type::Acceleration) {}
    std::function<void(const Acceleration&)> onAcceleration;
};

}  // namespace engine
