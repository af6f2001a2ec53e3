/*
 * Stores only a handle and looks the target up at each use, so a Ref owns nothing and needs no
 * notice when its target dies.
 */
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

// A reference to a game object or component that reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->handle() : ObjectHandle{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : handle_(other.handle()) {}

    // The unchecked cast holds because the constructors accept only a T or a type derived from it.
    T* get() const { return static_cast<T*>(Object::resolve(handle_)); }
    T* operator->() const {
        T* target = get();
        assert(target && "dereferenced a null or destroyed Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectHandle handle() const { return handle_; }

    // Compares the resolved targets, so Refs to two different destroyed objects are equal, and
    // both equal null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    ObjectHandle handle_;
};

}  // namespace engine
