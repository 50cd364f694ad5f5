/*
 * Routes touches, keys and acceleration readings to listeners in a fixed order. Pointer input
 * passes the filter and becomes a touch phase; each dispatch then takes the listener list for its
 * type, which is cached until the tree, the listeners or the running scene change, and asks again
 * before each handler whether that listener may still hear. Handlers may add or remove listeners
 * freely: a removal only sets a flag while a dispatch is running, and the outermost dispatch
 * destroys the flagged ones when it finishes. During a scene fade no listener is called.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Trace.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"

namespace engine {

namespace {

// Draw order of the running tree, as the renderer has it: children below 0 before their
// parent, then the parent, then the rest; global z (a node's own, or its parent's when 0)
// sorts the whole list (stable). Visibility plays no part: a hidden node still listens.
struct Ranked {
    Node* node;
    float layer;
};
// Relies on the children being sorted by local z, since the first loop stops at the first child
// that is not negative. With children A (-1) and B (0) under P the output is A, P, B. A global z
// of 0 means "inherit", so a child of a node on layer 5 cannot return to layer 0 by setting 0.
void collectDrawOrder(Node* node, float parentLayer, std::vector<Ranked>& out) {
    const float layer = node->getGlobalZOrder() != 0.f ? node->getGlobalZOrder() : parentLayer;
    const auto& kids = node->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(kids[i], layer, out);
    out.push_back({node, layer});
    for (; i < kids.size(); ++i) collectDrawOrder(kids[i], layer, out);
}

// Widened to double before scaling, so 12.34567f is traced as 12.346 and not as the nearest
// float's long tail.
double round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

}  // namespace

EventDispatcher::EventDispatcher(Engine& engine) : engine_(engine) {}
EventDispatcher::~EventDispatcher() = default;

// A listener tied to a node always gets priority 0, whatever was passed, because 0 is what marks
// it for draw-order ranking. One with neither a node nor a priority is kept in the list but never
// delivered to.
void EventDispatcher::add(std::unique_ptr<EventListener> listener, Node* node, int fixedPriority) {
    if (!listener) return;
    listener->node_ = node;
    listener->fixedPriority_ = node ? 0 : fixedPriority;
    listener->order_ = ++nextOrder_;
    listener->removed_ = false;
    listeners_.push_back(std::move(listener));
    ++listenerGeneration_;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    for (auto& l : listeners_)
        if (l.get() == listener) l->removed_ = true;
    // Frees the listener at once when nothing is being dispatched; otherwise it stays allocated,
    // because the running loops hold raw pointers to it.
    sweep();
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    for (auto& l : listeners_)
        if (l->node_ == node) {
            l->removed_ = true;
            l->node_ = nullptr;  // the node may be gone before the sweep
        }
    sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) l->removed_ = true;
    sweep();
}

std::size_t EventDispatcher::listenerCount() const {
    return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                  [](const auto& l) { return !l->removed_; }));
}

void EventDispatcher::sweep() {
    if (dispatching_ > 0) return;
    // The new generation makes the cached lists stale, so no later dispatch reads a pointer to a
    // listener destroyed here.
    if (std::erase_if(listeners_, [](const auto& l) { return l->removed_; }) > 0) ++listenerGeneration_;
}

// Asked just before each handler, since the list was copied earlier and a previous handler may
// have removed or disabled this listener or stopped its node. Fixed-priority listeners depend on
// no node.
bool EventDispatcher::deliverable(const EventListener& l) const {
    if (l.removed_ || !l.enabled_) return false;
    if (l.fixedPriority_ != 0) return true;
    return l.node_ && l.node_->isRunning();
}

// The reference points into the cache, and a later rebuild of the same type refills that list.
// Callers therefore copy it before running handlers.
const std::vector<EventListener*>& EventDispatcher::ordered(EventListener::Type type) const {
    OrderCache& c = cache_[static_cast<std::size_t>(type)];
    const Node* scene = engine_.director().getRunningScene();
    if (!c.valid || c.treeGeneration != Node::treeGeneration() || c.listenerGeneration != listenerGeneration_ ||
        c.scene != scene)
        rebuild(type);
    return c.list;
}

void EventDispatcher::rebuild(EventListener::Type type) const {
    OrderCache& c = cache_[static_cast<std::size_t>(type)];
    Scene* scene = engine_.director().getRunningScene();
    c.valid = true;
    c.treeGeneration = Node::treeGeneration();
    c.listenerGeneration = listenerGeneration_;
    c.scene = scene;

    // Three bands, delivered in this order: negative priorities, node listeners, positive
    // priorities. For example -5, -1, the nodes from front to back, then 3.
    std::vector<EventListener*> fixedLow, graph, fixedHigh;
    for (const auto& l : listeners_) {
        if (l->type_ != type || l->removed_) continue;
        if (l->fixedPriority_ < 0) fixedLow.push_back(l.get());
        else if (l->fixedPriority_ > 0) fixedHigh.push_back(l.get());
        else graph.push_back(l.get());
    }
    auto byFixed = [](EventListener* a, EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::stable_sort(fixedLow.begin(), fixedLow.end(), byFixed);
    std::stable_sort(fixedHigh.begin(), fixedHigh.end(), byFixed);

    if (!graph.empty()) {
        // Stays empty when no scene is running, which drops every node listener below.
        std::unordered_map<const Node*, std::size_t> rank;
        if (scene) {
            std::vector<Ranked> drawOrder;
            collectDrawOrder(scene, 0.f, drawOrder);
            std::stable_sort(drawOrder.begin(), drawOrder.end(),
                             [](const Ranked& a, const Ranked& b) { return a.layer < b.layer; });
            for (std::size_t i = 0; i < drawOrder.size(); ++i) rank[drawOrder[i].node] = i;
        }
        // Nodes outside the running scene are paused.
        std::erase_if(graph, [&](EventListener* l) { return !rank.contains(l->node_); });
        // Every node left here has a rank, so the lookups with [] insert nothing. If A, P, B are
        // drawn in that order their ranks are 0, 1, 2 and the listeners hear in the order B, P, A.
        std::stable_sort(graph.begin(), graph.end(), [&](EventListener* a, EventListener* b) {
            std::size_t ra = rank[a->node_], rb = rank[b->node_];
            if (ra != rb) return ra > rb;  // front-most first
            return a->order_ > b->order_;  // the later of two listeners on one node first
        });
    }
    c.list.clear();
    c.list.insert(c.list.end(), fixedLow.begin(), fixedLow.end());
    c.list.insert(c.list.end(), graph.begin(), graph.end());
    c.list.insert(c.list.end(), fixedHigh.begin(), fixedHigh.end());
}

bool EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location) {
    if (phase == TouchPhase::Began) {
        touch_.startLocation = touch_.previousLocation = touch_.location = location;
        touchDown_ = true;
        // Clears claims left from an earlier touch, such as one whose end fell in a fade and so
        // reached no listener.
        for (auto& l : listeners_)
            if (l->type_ == EventListener::Type::TouchOneByOne)
                static_cast<EventListenerTouchOneByOne&>(*l).claimed_ = false;
    } else {
        touch_.previousLocation = touch_.location;
        touch_.location = location;
    }

    // The filter is told of the phase even when a fade keeps it from the listeners.
    if (filter_) filter_->onTouchSeen(phase);
    engine_.trace().beginGroup();
    bool claimed = false;
    const bool blocked = engine_.director().isTransitioning();
    if (!blocked) {
        ++dispatching_;
        // Both lists are taken before any handler runs: a listener added by a handler (an
        // overlay opened by this very touch) takes part from the next event on.
        std::vector<EventListener*> nestedOneByOne, nestedAllAtOnce;
        // An outer dispatch may still be iterating over the scratch lists, so a dispatch started
        // from a handler uses its own.
        const bool nested = dispatching_ > 1;
        auto& oneByOne = nested ? nestedOneByOne : oneByOneScratch_;
        auto& allAtOnce = nested ? nestedAllAtOnce : allAtOnceScratch_;
        const auto& one = ordered(EventListener::Type::TouchOneByOne);
        oneByOne.assign(one.begin(), one.end());
        const auto& all = ordered(EventListener::Type::TouchAllAtOnce);
        allAtOnce.assign(all.begin(), all.end());
        const Director& director = engine_.director();
        for (EventListener* base : oneByOne) {
            if (director.hasEnded()) break;  // the app ended in an earlier handler
            auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
            if (!deliverable(l)) continue;  // removed by an earlier handler of this event
            if (phase == TouchPhase::Began) {
                // Without an onTouchBegan the listener cannot claim, and so hears none of the
                // later phases either.
                bool took = l.onTouchBegan ? l.onTouchBegan(touch_) : false;
                if (took) {
                    l.claimed_ = true;
                    claimed = true;
                    // Ends only the one-by-one round; the all-at-once listeners below still get
                    // the touch.
                    if (l.swallowTouches) break;
                }
            } else if (l.claimed_) {
                auto& handler = phase == TouchPhase::Moved   ? l.onTouchMoved
                                : phase == TouchPhase::Ended ? l.onTouchEnded
                                                             : l.onTouchCancelled;
                if (handler) handler(touch_);
                // The claim ends with the touch, even if no handler was set for that phase.
                if (phase != TouchPhase::Moved) l.claimed_ = false;
            }
        }
        touches_.assign(1, &touch_);
        for (EventListener* base : allAtOnce) {
            if (director.hasEnded()) break;
            auto& l = static_cast<EventListenerTouchAllAtOnce&>(*base);
            if (!deliverable(l)) continue;
            auto& handler = phase == TouchPhase::Began   ? l.onTouchesBegan
                            : phase == TouchPhase::Moved ? l.onTouchesMoved
                            : phase == TouchPhase::Ended ? l.onTouchesEnded
                                                         : l.onTouchesCancelled;
            if (handler) handler(touches_);
        }
        --dispatching_;
        sweep();
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touchDown_ = false;

    Trace& trace = engine_.trace();
    // The group opened before the handlers must be closed on both paths; this one skips building
    // the fields.
    if (!trace.active()) {
        trace.endGroup("touch", nullptr);
        return claimed;
    }
    TraceFields f{{"phase", phaseName(phase)}, {"x", round3(location.x)}, {"y", round3(location.y)}};
    if (phase == TouchPhase::Began) f["claimed"] = claimed;
    trace.endGroup("touch", std::move(f));
    return claimed;
}

// A pointer event the filter takes goes no further. Hover is seen by the filter alone.
void EventDispatcher::dispatchPointer(PointerPhase phase, Vec2 location) {
    if (filter_ && filter_->onPointer(phase, location)) return;
    switch (phase) {
        case PointerPhase::Down: dispatchTouch(TouchPhase::Began, location); return;
        case PointerPhase::Move: dispatchTouch(TouchPhase::Moved, location); return;
        case PointerPhase::Up: dispatchTouch(TouchPhase::Ended, location); return;
        case PointerPhase::Cancel: dispatchTouch(TouchPhase::Cancelled, location); return;
        case PointerPhase::Hover: return;
    }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    // Only releases are traced, and before the filter and the fade check, so a key that either one
    // stops still appears in the trace.
    if (!pressed) engine_.trace().emit("key", {{"code", static_cast<int>(code)}});
    if (filter_ && filter_->onKey(code, pressed)) return;
    if (engine_.director().isTransitioning()) return;
    ++dispatching_;
    const std::vector<EventListener*> keyboard = ordered(EventListener::Type::Keyboard);
    for (EventListener* base : keyboard) {
        if (engine_.director().hasEnded()) break;
        auto& l = static_cast<EventListenerKeyboard&>(*base);
        if (!deliverable(l)) continue;
        auto& handler = pressed ? l.onKeyPressed : l.onKeyReleased;
        if (handler) handler(code);
        // Stops the key even if this listener has no handler for the direction; one skipped as not
        // deliverable swallows nothing.
        if (l.swallowKeys) break;
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::dispatchAcceleration(const Acceleration& acc) {
    if (!accelerometerEnabled_ || engine_.director().isTransitioning()) return;
    ++dispatching_;
    const std::vector<EventListener*> listeners = ordered(EventListener::Type::Acceleration);
    for (EventListener* base : listeners) {
        if (engine_.director().hasEnded()) break;
        auto& l = static_cast<EventListenerAcceleration&>(*base);
        if (deliverable(l) && l.onAcceleration) l.onAcceleration(acc);
    }
    --dispatching_;
    sweep();
}

}  // namespace engine
