/*
 * Keeps an event's authored bindings and code listeners in one shared list and calls them when the
 * event is raised. Binding::Read turns content into bindings: it finds the named method on the
 * target and checks its parameters once, so that a raise only has to invoke it. Edits to the list
 * go through Writable, which swaps in a copy while a raise is walking it. What a listener adds or
 * removes therefore counts from the next raise.
 */
#include "engine/object/Event.h"

#include "engine/scene/Component.h"

namespace Engine {

/// A call that content asked for.
struct EventBase::Binding {
    Ref<Object> target;
    const Type* declaringType = nullptr;
    const Type::Method* method = nullptr;
    std::shared_ptr<void> constant;

    static std::optional<Binding> Read(const ContentNode& node, ContentReader& reader,
                                       std::span<const std::type_info* const> arguments);

    // Searches from the most derived type up to its bases, so a derived method wins over a base
    // one that also fits.
    template <class Fits>
    bool BindTo(Object& candidate, Fits fits) {
        for (const Type* type = &candidate.GetType(); type; type = type->Base()) {
            if (const auto found = std::ranges::find_if(type->methods, fits); found != type->methods.end()) {
                *this = {&candidate, type, &*found};
                return true;
            }
        }
        return false;
    }

    // The method needs the instance that belongs to its declaring type, so the chain is walked
    // until that type comes up. A constant is passed as an argument array of one, in place of the
    // event's arguments.
    void Invoke(void* const* arguments) const {
        void* const constantArgument = constant.get();
        target->GetType().AnyInChain(target->DescribedInstance(), [&](const Type& type, void* instance) {
            if (&type == declaringType)
                method->invoke(instance, constant ? &constantArgument : arguments);
            return &type == declaringType;
        });
    }
};

struct EventBase::Subscribers {
    struct Listener {
        Detail::Call call;
        ListenerId id;
    };

    std::vector<Binding> bindings;
    std::vector<Listener> listeners;
    std::uint32_t lastId = 0;

    int raisesInProgress = 0;
    bool isReplaced = false;
    /// The list that this one replaced. Its memory serves the next replacement, so that a listener which leaves
    /// during a raise does not cost an allocation every time.
    std::shared_ptr<Subscribers> spare;
};

std::optional<EventBase::Binding> EventBase::Binding::Read(const ContentNode& node, ContentReader& reader,
                                                           std::span<const std::type_info* const> arguments) {
    for (const ContentNode& entry : reader.ReadMapping(node))
        if (entry.Key() != "target" && entry.Key() != "call" && entry.Key() != "with")
            reader.Error(entry, fmt::format("a binding has 'target', 'call' and 'with', not '{}'", entry.Key()));

    const ContentNode* call = node.Find("call");
    const ContentNode* with = node.Find("with");
    if (!call) {
        reader.Error(node, "a binding needs a 'call'");
        return std::nullopt;
    }

    Ref<Object> target = reader.DefaultTarget();
    // The default is cleared first, so that a 'target' which leaves the reference null drops the
    // binding instead of calling the default object.
    if (const ContentNode* targetNode = node.Find("target"))
        reader.Read(target = nullptr, *targetNode);
    if (!target)
        return std::nullopt;

    const auto fits = [&](const Type::Method& method) {
        if (method.name != call->Text())
            return false;
        if (with)
            return method.constantKind != nullptr;
        // The method may take a leading part of the event's arguments: an event of (int, float)
        // fits (), (int) and (int, float), but not (float). Types are compared by name, because
        // the type_info objects of one type can differ between shared libraries.
        return method.parameters.size() <= arguments.size() &&
               std::ranges::equal(method.parameters, arguments.first(method.parameters.size()),
                                  [](const auto* a, const auto* b) { return std::strcmp(a->name(), b->name()) == 0; });
    };
    Binding binding;
    bool bound = binding.BindTo(*target, fits);
    // The object itself comes first, then its components in order; the first fit wins.
    if (const auto object = target.As<SceneObject>())
        for (const Ref<Component>& component : object->Components())
            bound = bound || binding.BindTo(*component, fits);
    if (!bound) {
        reader.Error(*call, fmt::format("{} has no method '{}' that takes {}", Identify(target.Get()), call->Text(),
                                        with ? "a constant" : "this event's arguments, or none"));
        return std::nullopt;
    }

    if (with) {
        binding.constant = binding.method->makeConstant();
        binding.method->constantKind->read(binding.constant.get(), *with, reader);
    }
    return binding;
}

EventBase::EventBase(const EventBase& other) {
    *this = other;
}

EventBase& EventBase::operator=(const EventBase& other) {
    if (this == &other)
        return *this;
    // Letting go of the list, rather than clearing it, leaves a raise in progress its own.
    subscribers = nullptr;
    if (other.subscribers && !other.subscribers->bindings.empty())
        Writable().bindings = other.subscribers->bindings;
    return *this;
}

// Creates the list on first use and returns it directly while no raise is walking it. Otherwise
// the event moves to a copy: a change during a raise on list A leads to copy B with A as its
// spare, and a change during a later raise on B brings A back. A spare that is still being raised
// can't be overwritten, so a new list is made.
EventBase::Subscribers& EventBase::Writable() {
    if (!subscribers)
        subscribers = std::make_shared<Subscribers>();
    if (subscribers->raisesInProgress == 0)
        return *subscribers;

    std::shared_ptr<Subscribers> copy = std::move(subscribers->spare);
    if (!copy || copy->raisesInProgress > 0)
        copy = std::make_shared<Subscribers>();
    *copy = *subscribers;
    // The copy took over the old list's count, but no raise is walking it yet.
    copy->raisesInProgress = 0;

    subscribers->isReplaced = true;
    copy->spare = std::exchange(subscribers, copy);
    return *subscribers;
}

ListenerId EventBase::AddCall(Detail::Call call) {
    Subscribers& list = Writable();
    // Listeners whose owners have gone are swept only when the list would otherwise have to grow.
    if (list.listeners.size() == list.listeners.capacity())
        std::erase_if(list.listeners, [](const auto& listener) { return !listener.call.IsCallable(); });
    const auto id = ListenerId(++list.lastId); // NOLINT(clang-analyzer-optin.core.EnumCastOutOfRange): opaque ids
    return list.listeners.emplace_back(Subscribers::Listener{std::move(call), id}).id;
}

void EventBase::RemoveMatching(const Tracked* owner, std::optional<Detail::Call::Key> key) {
    const Detail::Life* life = owner ? owner->TrackedLife() : nullptr;
    const auto matches = [&](const Subscribers::Listener& listener) {
        return listener.call.owner.Get() == life && (!key || listener.call.key == *key);
    };
    // Looking for a match first avoids copying the list during a raise when nothing would be
    // removed.
    if (subscribers && std::ranges::any_of(subscribers->listeners, matches))
        std::erase_if(Writable().listeners, matches);
}

void EventBase::Remove(ListenerId id) {
    if (subscribers)
        std::erase_if(Writable().listeners, [&](const auto& listener) { return listener.id == id; });
}

void EventBase::RemoveAll() {
    if (subscribers)
        Writable().listeners.clear();
}

bool EventBase::HasListeners() const {
    return subscribers && (!subscribers->bindings.empty() ||
                           std::ranges::any_of(subscribers->listeners,
                                               [](const auto& listener) { return listener.call.IsCallable(); }));
}

void EventBase::RaiseWith(void* const* arguments) const {
    // The event itself may be gone before this returns.
    const std::shared_ptr<Subscribers> list = subscribers;
    ++list->raisesInProgress;

    for (const Binding& binding : list->bindings)
        if (binding.target)
            Guarded(binding.target.Get(), [&] { binding.Invoke(arguments); });

    for (const auto& [call, id] : list->listeners) {
        if (!call.IsCallable())
            continue;
        // The owner is looked up after the failure, not before the call, because the listener may
        // have ended its own owner.
        try {
            call.invoke(call, arguments);
        } catch (...) {
            Detail::LogCurrentException(call.owner ? call.owner->target : nullptr);
        }
    }

    // Only the last raise to leave a replaced list empties it. That releases captures and
    // constants early but keeps the vectors' capacity for reuse as a spare.
    if (--list->raisesInProgress == 0 && list->isReplaced) {
        list->bindings.clear();
        list->listeners.clear();
    }
}

void EventBase::ReadBindings(const ContentNode& node, ContentReader& reader,
                             std::span<const std::type_info* const> arguments) {
    std::vector<Binding> bindings;
    // A lone mapping is read as a list of one. Entries that fail are left out, and the rest still
    // replace the old bindings.
    for (const ContentNode& entry : node.IsMapping() ? std::span(&node, 1) : reader.ReadList(node))
        if (auto binding = Binding::Read(entry, reader, arguments))
            bindings.push_back(std::move(*binding));
    Writable().bindings = std::move(bindings);
}

void EventBase::CopyBindings(const EventBase& from, Cloner& cloner) {
    if (!from.subscribers)
        return;
    for (const Binding& original : from.subscribers->bindings) {
        Binding& copy = Writable().bindings.emplace_back(original);
        CopyValue(copy.target, original.target, cloner);
        if (original.constant) {
            // The plain copy above shares the constant with the original, so the clone gets its
            // own here.
            copy.constant = original.method->makeConstant();
            original.method->constantKind->copy(copy.constant.get(), original.constant.get(), cloner);
        }
    }
}

}
