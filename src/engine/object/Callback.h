#pragma once

#include "engine/object/Ref.h"

namespace Engine {

namespace Detail {

/// One stored call, without its argument types: what an event's listener and a `Callback` are made of.
struct Call {
    using Key = std::array<std::uintptr_t, 2>;

    void (*invoke)(const Call& call, void* const* arguments) = nullptr;
    Watch owner;
    void* instance = nullptr;
    Key key{}; // The bytes of the method or function pointer.
    std::shared_ptr<void> closure;

    bool IsCallable() const { return invoke && (!owner || owner->IsListening()); }

    template <class Pointer>
    static Key KeyOf(Pointer pointer) {
        Key key{};
        std::memcpy(key.data(), static_cast<const void*>(&pointer), sizeof pointer);
        return key;
    }
    template <class Pointer>
    Pointer KeyAs() const {
        Pointer pointer;
        std::memcpy(static_cast<void*>(&pointer), key.data(), sizeof pointer);
        return pointer;
    }
};

template <class Function, class... Args>
concept CallableWith = std::is_invocable_v<Function&, Args&...> || std::is_invocable_v<Function&>;

/// Builds calls for one list of argument types. A function may also take no arguments at all.
template <class... Args>
struct Calls {
    template <class Function>
    static Call Make(Function function) {
        static_assert(CallableWith<Function, Args...>, "A listener takes the event's arguments, or none");
        Call call;
        if constexpr (std::is_pointer_v<Function>) {
            call.key = Call::KeyOf(function);
            call.invoke = [](const Call& self, void* const* arguments) { Apply(self.KeyAs<Function>(), arguments); };
        } else {
            if constexpr (std::is_constructible_v<bool, Function> && !std::is_empty_v<Function>)
                if (!static_cast<bool>(function))
                    return call;
            call.closure = std::make_shared<Function>(std::move(function));
            call.invoke = [](const Call& self, void* const* arguments) {
                Apply(*static_cast<Function*>(self.closure.get()), arguments);
            };
        }
        return call;
    }

    template <class Owner, class Function>
    static Call Make(Owner* owner, Function function) {
        static_assert(std::is_base_of_v<Tracked, Owner>, "An owner derives from Engine::Tracked");
        Call call;
        if constexpr (std::is_member_function_pointer_v<Function>) {
            call.instance = owner;
            call.key = Call::KeyOf(function);
            call.invoke = [](const Call& self, void* const* arguments) {
                Apply(self.KeyAs<Function>(), arguments, static_cast<Owner*>(self.instance));
            };
        } else {
            call = Make(std::move(function));
        }
        call.owner = Watch(owner->TrackedLife());
        return call;
    }

    template <class Function, class... Leading>
    static void Apply(Function&& function, [[maybe_unused]] void* const* arguments, Leading... leading) {
        if constexpr (std::is_invocable_v<Function, Leading..., Args&...>)
            [&]<std::size_t... i>(std::index_sequence<i...>) {
                (void)std::invoke(function, leading..., *static_cast<std::remove_reference_t<Args>*>(arguments[i])...);
            }(std::index_sequence_for<Args...>());
        else
            (void)std::invoke(function, leading...);
    }

    static std::array<void*, sizeof...(Args)> Addresses(Args&... args) {
        return {const_cast<void*>(static_cast<const void*>(std::addressof(args)))...};
    }
};

}

/// One function to call later: `{this, &Shop::OnClosed}`, `{this, [this] { ... }}`, or a lambda that needs no owner.
///
/// Calling an empty one does nothing, and so does calling one whose owner is gone. It may be replaced while it runs.
/// The method form allocates nothing.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Function>
        requires(!std::is_same_v<Function, Callback> && Detail::CallableWith<Function, Args...>)
    Callback(Function function) : call(Detail::Calls<Args...>::Make(std::move(function))) {}

    template <class Owner, class Function>
    Callback(Owner* owner, Function function) : call(Detail::Calls<Args...>::Make(owner, std::move(function))) {}

    explicit operator bool() const { return call.invoke != nullptr; }

    void operator()(Args... args) const {
        if (!call.IsCallable())
            return;
        const Detail::Call running = call;
        running.invoke(running, Detail::Calls<Args...>::Addresses(args...).data());
    }

private:
    Detail::Call call;
};

}
