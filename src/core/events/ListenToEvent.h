#pragma once

#include "core/Core.h"

namespace PavroKit {

/// An authored binding to an event that is found by name on any object. It reports when that event fires with a value
/// that passes its test.
class ListenToEvent : public Engine::Tracked {
    ENGINE_RECORD(ListenToEvent);

public:
    enum class AcceptedTypes { None, Void, Int, Float, String, Bool };
    enum class NumberRelations { Any, Equals, GreaterThan, LessThan, GreaterThanOrEqual, LessThanOrEqual };
    enum class StringRelations { Any, Equals, Contiains, EndsWith, StartsWith };
    enum class BoolRelations { Any, True, False };

    /// Binds the event and makes `onEventFulfilled` the only code listener of `OnEventFulfilled`. False, binding
    /// nothing, when there is no such event of the selected type.
    bool Initialize(Callback<> onEventFulfilled = nullptr);
    /// The event that `Initialize` would look at, or none.
    Engine::EventBase* PreInitialization() const;

    void StartListening();
    void StopListening();

    /// A scene object, any component of one, or an asset.
    Ref<Engine::Object> Target;
    /// The class of the component that holds the event, with or without its namespace; unused for an asset.
    std::string ComponentName;
    std::string EventName;
    AcceptedTypes selectedType = AcceptedTypes::None;

    NumberRelations numberRelation = NumberRelations::Any;
    float numberToCompareAgainst = 0;
    StringRelations stringRelation = StringRelations::Any;
    std::string stringToCompareAgainst;
    BoolRelations boolRelation = BoolRelations::Any;

    Event<> OnEventFulfilled;

private:
    using Subscribe = void (*)(ListenToEvent& listener, Engine::EventBase& event);

    Engine::Object* FindHolder() const;
    /// None when the event is not of the selected type.
    Subscribe SubscriberFor(Engine::EventBase& event) const;
    template <auto handler, class... Args>
    static Subscribe SubscriberIf(Engine::EventBase& event);

    void OnFired();
    void OnNumber(float value);
    void OnString(std::string_view value);
    void OnBool(bool value);
    bool Passes(float value) const;
    bool Passes(std::string_view value) const;

    // The event lives as long as its holder.
    Ref<Engine::Object> holder;
    Engine::EventBase* boundEvent = nullptr;
    Subscribe subscribe = nullptr;
};

}
