#pragma once
// The engine's one way to hold something that can die first: a Handle<T> to a Trackable
// object turns null when the object is destroyed. Nodes, actions (timelines included),
// event listeners and renderers are Trackable; keep a Handle wherever a callback, a
// completion or a member outlives a frame and its target may go before it.

#include <memory>

namespace engine {

class Trackable {
public:
    Trackable() = default;
    // A copy is a new object: handles to the original do not follow it.
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    ~Trackable() = default;

protected:
    // Expires every handle now (for a destructor that must end them before its own body).
    void endTracking() { token_.reset(); }

private:
    template <class T>
    friend class Handle;
    const std::shared_ptr<char>& token() const {
        if (!token_) token_ = std::make_shared<char>();
        return token_;
    }
    mutable std::shared_ptr<char> token_;  // made on the first handle
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : object_(object) {
        if (object) token_ = object->token();
    }
    template <class U>
    Handle(const Handle<U>& other) : token_(other.token_), object_(other.object_) {}

    // The object, or nullptr once it has been destroyed (or when the handle is empty).
    T* get() const { return token_.expired() ? nullptr : object_; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    void reset() { *this = Handle(); }

private:
    template <class U>
    friend class Handle;
    std::weak_ptr<char> token_;
    T* object_ = nullptr;
};

}  // namespace engine
