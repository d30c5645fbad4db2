#pragma once

#include "engine/content/Codec.h"
#include "engine/object/Callback.h"

namespace Engine {

/// Names one subscription, for listeners that have no owner or method to be removed by.
enum class ListenerId : std::uint32_t { None };

/// What all events share, whatever their arguments.
class EventBase {
public:
    EventBase() = default;
    /// A copy has the authored bindings and none of the code listeners.
    EventBase(const EventBase& other);
    EventBase& operator=(const EventBase& other);
    EventBase(EventBase&&) noexcept = default;
    EventBase& operator=(EventBase&&) noexcept = default;
    virtual ~EventBase() = default;

    /// Drops every listener that `owner` added with `method`.
    template <class Method>
    void Remove(const Tracked* owner, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>);
        RemoveMatching(owner, Detail::Call::KeyOf(method));
    }
    /// Drops every listener that `owner` added, lambdas too.
    void Remove(const Tracked* owner) { RemoveMatching(owner, std::nullopt); }
    template <class... Parameters>
    void Remove(void (*function)(Parameters...)) {
        RemoveMatching(nullptr, Detail::Call::KeyOf(function));
    }
    void Remove(ListenerId id);
    /// Drops all code listeners; authored bindings stay.
    void RemoveAll();

    bool HasListeners() const;

protected:
    ListenerId AddCall(Detail::Call call);
    void RaiseWith(void* const* arguments) const;
    bool IsUnused() const { return !subscribers; }

private:
    template <class T>
    friend struct Codec;
    struct Binding;
    struct Subscribers;

    void RemoveMatching(const Tracked* owner, std::optional<Detail::Call::Key> key);
    Subscribers& Writable();
    void ReadBindings(const ContentNode& node, ContentReader& reader, std::span<const std::type_info* const> arguments);
    void CopyBindings(const EventBase& from, Cloner& cloner);

    // Shared with every raise in progress and copied before a write, so that a raise never sees its list change.
    std::shared_ptr<Subscribers> subscribers;
};

/// A synchronous, re-entrant event: authored bindings first, then code listeners in the order in which they came.
///
/// A listener ends with its owner. It takes the event's arguments or none. List the event with `ENGINE_FIELD` to let
/// content bind it.
template <class... Args>
class Event : public EventBase {
public:
    /// `Add(this, &Bar::OnChanged)` or `Add(this, [this] { ... })`.
    template <class Owner, class Function>
    ListenerId Add(Owner* owner, Function function) {
        return AddCall(Detail::Calls<Args...>::Make(owner, std::move(function)));
    }

    /// For static services, which live as long as the launch, and for a `Callback`, which brings its own owner.
    template <class Function>
    ListenerId Add(Function function) {
        return AddCall(Detail::Calls<Args...>::Make(std::move(function)));
    }

    void Raise(Args... args) const {
        if (!IsUnused())
            RaiseWith(Detail::Calls<Args...>::Addresses(args...).data());
    }
};

template <class... Args>
struct Codec<Event<Args...>> {
    static void Read(EventBase& event, const ContentNode& node, ContentReader& reader) {
        const std::array<const std::type_info*, sizeof...(Args)> arguments{ArgumentType<Args>()...};
        event.ReadBindings(node, reader, arguments);
    }
    static void Copy(EventBase& to, const EventBase& from, Cloner& cloner) { to.CopyBindings(from, cloner); }

private:
    template <class Arg>
    static const std::type_info* ArgumentType() {
        return &typeid(std::remove_cvref_t<Arg>*);
    }
};

}
