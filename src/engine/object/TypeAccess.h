#pragma once

#include "engine/object/Type.h"

namespace Engine {

class Component;

namespace Detail {
template <class Base = void>
using BaseOrVoid = Base;
}

/// The friend of every described class, through which the engine reaches what the description macros declare.
struct TypeAccess {
    enum FrameCallback : std::uint8_t { Frame = 1, LateFrame = 2, Physics = 4 };

    template <class T>
    static constexpr bool IsDescribed() {
        return requires { requires std::is_same_v<typename T::ThisType, T>; };
    }

    template <class T>
    static const Type& Of() {
        static_assert(IsDescribed<T>(), "This class needs its own ENGINE_TYPE or ENGINE_RECORD");
        return T::StaticType();
    }

    template <class T>
    static Type Build();
    static const Type& Keep(Type type);
    static std::shared_ptr<Described> Share(Described* instance);

private:
    template <class T>
    static constexpr std::uint8_t FrameCallbacksOf() {
        // A callback that no class overrides is still a member of Component itself.
        using Inherited = void (Component::*)();
        constexpr bool noFrame = requires { requires std::is_same_v<decltype(&T::FrameUpdate), Inherited>; };
        constexpr bool noLate = requires { requires std::is_same_v<decltype(&T::LateFrameUpdate), Inherited>; };
        constexpr bool noPhysics = requires { requires std::is_same_v<decltype(&T::PhysicsUpdate), Inherited>; };
        return (noFrame ? 0 : Frame) | (noLate ? 0 : LateFrame) | (noPhysics ? 0 : Physics);
    }
};

template <class T>
const Type& TypeOf() {
    return TypeAccess::Of<T>();
}

/// `object` as a `T` (a class or an interface), or none. Quicker than `dynamic_cast` for described classes.
template <class T>
T* Cast(Described* object) {
    if constexpr (TypeAccess::IsDescribed<T>() && std::is_base_of_v<Described, T>)
        return object && object->GetType().IsA(TypeOf<T>()) ? static_cast<T*>(object) : nullptr;
    else
        return dynamic_cast<T*>(object);
}

/// True when `object` is a `T` and not a kind derived from it.
template <class T>
bool IsExactly(const Described& object) {
    return &object.GetType() == &TypeOf<T>();
}

/// The full name of any C++ type, for messages.
std::string NameOf(const std::type_info& type);

}
