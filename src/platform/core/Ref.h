#pragma once
// Ref<T>: the only way game code holds an object or a component across frames.
// It is an id plus a generation, stamped with its world's serial, resolved through
// the current run's slot tables, so a destroyed object or component, and one of
// another run, reads as none. `if (ref)` is the liveness test; `->` and `*` on a
// dead, unset or foreign handle raise a scene error (caught and logged at the
// callback boundary), never undefined behaviour. Builds with assertions also check
// that a component handle names a T (a wrong cast is a programmer's error).
#include <string>
#include <type_traits>

#include "platform/core/Handle.h"
#include "platform/core/SceneError.h"

namespace sc {

class SceneObject;
class Component;
class World;

namespace detail {
SceneObject* resolveObject(Handle<World> id);
Component* resolveComponent(Handle<World> id);
[[noreturn]] void throwDeadRef(const char* typeName, Handle<World> id);
[[noreturn]] void wrongRefType(const char* typeName, const Component& found);
} // namespace detail

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a live object or component (inside a callback).
    Ref(T* p) {
        if (p) id_ = p->slotId();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    static Ref fromId(Handle<World> id) {
        Ref r;
        r.id_ = id;
        return r;
    }

    // The live target or nullptr. Valid only inside the current callback.
    T* get() const {
        if (!id_.valid()) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return detail::resolveObject(id_);
        } else {
            Component* c = detail::resolveComponent(id_);
#ifndef NDEBUG
            if constexpr (!std::is_same_v<T, Component>)
                if (c && !dynamic_cast<T*>(c)) detail::wrongRefType(typeid(T).name(), *c);
#endif
            return static_cast<T*>(c);
        }
    }
    T* operator->() const { return require(); }
    T& operator*() const { return *require(); }
    explicit operator bool() const { return get() != nullptr; }

    // Downcast: none when the target is not a U.
    template <class U> Ref<U> as() const {
        T* p = get();
        U* u = p ? dynamic_cast<U*>(p) : nullptr;
        return u ? Ref<U>::fromId(id_) : Ref<U>();
    }

    Handle<World> id() const { return id_; }
    void reset() { id_ = {}; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }

private:
    T* require() const {
        T* p = get();
        if (!p) detail::throwDeadRef(typeid(T).name(), id_);
        return p;
    }
    Handle<World> id_;
};

} // namespace sc
