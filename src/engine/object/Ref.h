#pragma once

#include "engine/object/Tracked.h"

namespace Engine {

/// Thrown when an empty or destroyed `Ref` is used. The engine logs it and ends only the call that it came from.
class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace Detail {

/// The part of a `Ref` that does not depend on its type.
struct RefBase {
    void* pointer = nullptr;
    LifePointer<true> life;

    void* Live() const { return life && life->alive ? pointer : nullptr; }
    void* Require() const {
        void* live = Live();
        if (!live) [[unlikely]]
            ThrowMissing();
        return live;
    }
    [[noreturn]] void ThrowMissing() const;
};

template <class T>
const Tracked* AsTracked(const T* object) {
    if constexpr (std::is_base_of_v<Tracked, T>)
        return object;
    else
        return dynamic_cast<const Tracked*>(object);
}

}

/// The way to hold a scene object, component, asset or an interface of one.
///
/// Once its target is destroyed it tests as none and throws when used, but stays a valid key that never equals a
/// reference to another object. It keeps a run-time asset alive, and nothing else. `T` may be incomplete.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* target) {
        if (const Tracked* tracked = Detail::AsTracked(target))
            base = {static_cast<T*>(target), Detail::LifePointer<true>(tracked->TrackedLife())};
    }

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : base{static_cast<T*>(other.Get()), other.Erased().life} {}

    /// None when empty or destroyed.
    T* Get() const { return static_cast<T*>(base.Live()); }
    T* operator->() const { return static_cast<T*>(base.Require()); }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return base.Live() != nullptr; }

    /// True for a reference whose target has been destroyed, false for one that never had any.
    bool IsDestroyed() const { return base.life && !base.life->alive; }

    /// The same target as another class or interface, or none when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    bool operator==(std::nullptr_t) const { return !*this; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return base.life.Get() == other.Erased().life.Get();
    }
    template <class U>
    bool operator==(const U* other) const {
        return other ? base.life && base.life->target == Detail::AsTracked(other) : !*this;
    }

    const Detail::RefBase& Erased() const { return base; }
    Detail::RefBase& Erased() { return base; }

private:
    Detail::RefBase base;
};

template <class T>
Ref(T*) -> Ref<T>;

}

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.Erased().life.Get());
    }
};
