/*
 * Finds an event by name at run time and forwards it to `OnEventFulfilled` when its value passes
 * the authored test. `Initialize` resolves the target to a holder, the holder to an event, and the
 * event to a subscriber function that matches its argument type. `StartListening` and
 * `StopListening` then work on that stored binding and do nothing before a successful
 * `Initialize`. A fired event enters through `OnFired`, `OnNumber`, `OnString` or `OnBool`.
 */
#include "core/events/ListenToEvent.h"

namespace PavroKit {

namespace {

bool IsOfClassNamed(const Component& component, std::string_view name) {
    // Climbs to the base classes, so `ComponentName` may also name a base of the component's
    // class.
    for (const Engine::Type* type = &component.GetType(); type; type = type->Base())
        if (type->ShortName() == name || type->Name() == name)
            return true;
    return false;
}

}

ENGINE_DESCRIBE(ListenToEvent) {
    ENGINE_FIELD(Target);
    ENGINE_FIELD(ComponentName);
    ENGINE_FIELD(EventName);
    ENGINE_FIELD(selectedType);
    ENGINE_FIELD(numberRelation);
    ENGINE_FIELD(numberToCompareAgainst);
    ENGINE_FIELD(stringRelation);
    ENGINE_FIELD(stringToCompareAgainst);
    ENGINE_FIELD(boolRelation);
    ENGINE_FIELD(OnEventFulfilled);
}

bool ListenToEvent::Initialize(Callback<> onEventFulfilled) {
    Engine::EventBase* event = PreInitialization();
    // Everything is checked before a field is written, so a failed call leaves an earlier binding
    // and its listeners as they were.
    const Subscribe subscriber = event ? SubscriberFor(*event) : nullptr;
    if (!subscriber)
        return false;

    // Replaces the only record of the earlier event, so call `StopListening` before binding to
    // another one.
    holder = FindHolder();
    boundEvent = event;
    subscribe = subscriber;

    OnEventFulfilled.RemoveAll();
    if (onEventFulfilled)
        OnEventFulfilled.Add(std::move(onEventFulfilled));
    return true;
}

Engine::EventBase* ListenToEvent::PreInitialization() const {
    Engine::Object* found = FindHolder();
    return found ? Engine::Type::FindEvent(*found, EventName) : nullptr;
}

void ListenToEvent::StartListening() {
    if (holder)
        subscribe(*this, *boundEvent);
}

void ListenToEvent::StopListening() {
    // Removes by the same `this` that the subscriber passed to `Add` as the listener's owner.
    if (holder)
        boundEvent->Remove(this);
}

Engine::Object* ListenToEvent::FindHolder() const {
    const Component* targetComponent = Engine::Cast<Component>(Target.Get());
    // A component stands for its whole scene object, so the search below may settle on one of its
    // siblings.
    const SceneObject* object =
        targetComponent ? targetComponent->Owner().Get() : Engine::Cast<SceneObject>(Target.Get());
    // Neither a component nor a scene object: the target, such as an asset, holds the event
    // itself.
    if (!object)
        return Target.Get();

    // The first match in component order wins. One that is being destroyed is passed over, so that
    // a live one of the same class can be found.
    for (const Ref<Component>& component : object->Components())
        if (!component->IsBeingDestroyed() && IsOfClassNamed(*component, ComponentName))
            return component.Get();
    return nullptr;
}

template <auto handler, class... Args>
ListenToEvent::Subscribe ListenToEvent::SubscriberIf(Engine::EventBase& event) {
    // The argument types must match exactly: an `Event<int>` is no `Event<float>`. This check is
    // what makes the `static_cast` below valid, so a subscriber must only be given the event it
    // was chosen for.
    if (!dynamic_cast<Event<Args...>*>(&event))
        return nullptr;
    // `handler` is a template argument, so the lambda captures nothing and can become a plain
    // function pointer.
    return [](ListenToEvent& listener, Engine::EventBase& bound) {
        static_cast<Event<Args...>&>(bound).Add(&listener, handler);
    };
}

ListenToEvent::Subscribe ListenToEvent::SubscriberFor(Engine::EventBase& event) const {
    switch (selectedType) {
    case AcceptedTypes::Void: return SubscriberIf<&ListenToEvent::OnFired>(event);
    // Shares `OnNumber` with floats, so whole numbers beyond 16,777,216 may be rounded before they
    // are compared.
    case AcceptedTypes::Int: return SubscriberIf<&ListenToEvent::OnNumber, int>(event);
    case AcceptedTypes::Float: return SubscriberIf<&ListenToEvent::OnNumber, float>(event);
    case AcceptedTypes::Bool: return SubscriberIf<&ListenToEvent::OnBool, bool>(event);
    // Text can be declared in three ways, each a different event type; all end in `OnString`.
    case AcceptedTypes::String:
        for (const Subscribe subscriber : {SubscriberIf<&ListenToEvent::OnString, std::string>(event),
                                           SubscriberIf<&ListenToEvent::OnString, const std::string&>(event),
                                           SubscriberIf<&ListenToEvent::OnString, std::string_view>(event)})
            if (subscriber)
                return subscriber;
        return nullptr;
    default: return nullptr;
    }
}

void ListenToEvent::OnFired() {
    OnEventFulfilled.Raise();
}

void ListenToEvent::OnNumber(float value) {
    if (Passes(value))
        OnFired();
}

void ListenToEvent::OnString(std::string_view value) {
    if (Passes(value))
        OnFired();
}

void ListenToEvent::OnBool(bool value) {
    if (boolRelation == BoolRelations::Any || boolRelation == (value ? BoolRelations::True : BoolRelations::False))
        OnFired();
}

bool ListenToEvent::Passes(float value) const {
    switch (numberRelation) {
    case NumberRelations::Any: return true;
    // Exact comparison, without tolerance: a computed 0.1f + 0.2f need not equal an authored 0.3.
    case NumberRelations::Equals: return value == numberToCompareAgainst;
    case NumberRelations::GreaterThan: return value > numberToCompareAgainst;
    case NumberRelations::LessThan: return value < numberToCompareAgainst;
    case NumberRelations::GreaterThanOrEqual: return value >= numberToCompareAgainst;
    case NumberRelations::LessThanOrEqual: return value <= numberToCompareAgainst;
    }
    return false;
}

// All the comparisons are case-sensitive.
bool ListenToEvent::Passes(std::string_view value) const {
    switch (stringRelation) {
    case StringRelations::Any: return true;
    case StringRelations::Equals: return value == stringToCompareAgainst;
    case StringRelations::Contiains: return value.find(stringToCompareAgainst) != std::string_view::npos;
    case StringRelations::EndsWith: return value.ends_with(stringToCompareAgainst);
    case StringRelations::StartsWith: return value.starts_with(stringToCompareAgainst);
    }
    return false;
}

}
