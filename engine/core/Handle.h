#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Node;
class Component;

// A weak reference to a node or component. It never keeps its target alive and reads as
// empty once the target has been destroyed, so a tween, routine or callback that outlives
// its target finds nothing instead of touching freed memory.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& ptr) : ptr_(ptr) {}
    Handle(T* obj) {
        if (obj) ptr_ = std::static_pointer_cast<T>(obj->shared_from_this());
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : ptr_(other.Weak()) {}

    // The target, or nullptr when there is none. Valid until the end of the current frame.
    T* Get() const {
        T* target = ptr_.lock().get();
        // Someone may still hold the memory of a destroyed object; it is gone all the same.
        return target && !target->IsDead() ? target : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { ptr_.reset(); }

    const std::weak_ptr<T>& Weak() const { return ptr_; }

    template <class U>
    bool operator==(const Handle<U>& other) const {
        return !ptr_.owner_before(other.Weak()) && !other.Weak().owner_before(ptr_);
    }
    bool operator==(const T* obj) const { return Get() == obj; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
