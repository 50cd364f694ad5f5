#pragma once
// Delivers input to listeners in priority order: fixed priorities below 0 (lowest first), then
// scene-graph listeners front-most node first, then fixed priorities above 0. Nothing is
// delivered while a scene change fades. Listeners may be added or removed from inside a
// handler; a removed one gets nothing more, an added one takes part from the next event.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/events/InputFilter.h"

namespace engine {

class Engine;

class EventDispatcher {
public:
    explicit EventDispatcher(Engine& engine);
    ~EventDispatcher();

    template <class L>
    L* addEventListenerWithSceneGraphPriority(std::unique_ptr<L> listener, Node* node) {
        L* raw = listener.get();
        add(std::move(listener), node, 0);
        return raw;
    }
    template <class L>
    L* addEventListenerWithFixedPriority(std::unique_ptr<L> listener, int priority) {
        L* raw = listener.get();
        add(std::move(listener), nullptr, priority == 0 ? 1 : priority);
        return raw;
    }
    void removeEventListener(EventListener* listener);
    void removeListenersForNode(const Node* node);
    // Every listener at once (what a scene does before it leaves).
    void removeAllEventListeners();
    std::size_t listenerCount() const;

    // Input from the platform, in design space. Returns true when some listener claimed a
    // began touch. Each call writes a "touch" trace event.
    bool dispatchTouch(TouchPhase phase, Vec2 location);
    // A key press and its release ("key" trace event on release).
    void dispatchKey(KeyCode code, bool pressed);
    // The mouse: through the input filter if one is installed, otherwise as the touch.
    void dispatchPointer(PointerPhase phase, Vec2 location);
    // The filter in front of the listeners (null: none); it must outlive its use.
    void setInputFilter(InputFilter* filter) { filter_ = filter; }
    InputFilter* inputFilter() const { return filter_; }
    void dispatchAcceleration(const Acceleration& acc);

    // The current touch, if a finger is down.
    bool isTouchDown() const { return touchDown_; }
    Vec2 currentTouchLocation() const { return touch_.location; }

    void setAccelerometerEnabled(bool on) { accelerometerEnabled_ = on; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

private:
    void add(std::unique_ptr<EventListener> listener, Node* node, int fixedPriority);
    bool deliverable(const EventListener& l) const;
    // Listeners of one type in delivery order, enabled or not (the caller checks each as it
    // goes). Kept until the tree, a z-order, the running scene or the listeners change.
    const std::vector<EventListener*>& ordered(EventListener::Type type) const;
    void rebuild(EventListener::Type type) const;
    void sweep();

    struct OrderCache {
        bool valid = false;
        std::uint64_t treeGeneration = 0;
        std::uint64_t listenerGeneration = 0;
        const Node* scene = nullptr;
        std::vector<EventListener*> list;
    };
    static constexpr std::size_t kTypes = 4;
    mutable std::array<OrderCache, kTypes> cache_{};
    mutable std::vector<Node*> drawOrder_;  // scratch of rebuild(), reused
    std::uint64_t listenerGeneration_ = 0;
    // Copies of the orders for the dispatch in progress (a nested dispatch uses its own).
    std::vector<EventListener*> oneByOneScratch_, allAtOnceScratch_;
    std::vector<Touch*> touches_;

    Engine& engine_;
    std::vector<std::unique_ptr<EventListener>> listeners_;
    unsigned long long nextOrder_ = 0;
    int dispatching_ = 0;
    Touch touch_;
    bool touchDown_ = false;
    bool accelerometerEnabled_ = false;
    InputFilter* filter_ = nullptr;
};

}  // namespace engine
