// The states that write one blackboard property.
#pragma once

#include "ai/brain/State.h"
#include "core/graph/references/BlackboardGetters.h"
#include "core/graph/references/BlackboardSetters.h"

namespace PavroKit::AI3 {

/// Writes once and completes, or without `completeOnPlay` writes again in every tick.
template <class Setter, class Getter>
class SetterState : public ActionState {
    // The key under which `propertySetter` is described. The float state uses "propertyToSet" and
    // the other eight use "propertySetter", so data stored under one key does not fit the other.
    static constexpr std::string_view setterKey =
        std::is_same_v<Setter, BlackboardFloatSetter> ? "propertyToSet" : "propertySetter";

    ENGINE_TEMPLATE(SetterState, ActionState) {
        ENGINE_FIELD_AS(setterKey, propertySetter);
        ENGINE_FIELD(value);
        ENGINE_FIELD(completeOnPlay);
    }

    // A subclass that overrides this has to call it, or neither reference gets bound.
    void OnInitialize() override { Bind(propertySetter, value); }
    void OnPlay() override {
        // The write comes before `Complete`, so the new value is in place by the time completion
        // can lead to another state.
        Write();
        if (completeOnPlay)
            Complete();
    }
    // Reads the getter afresh in each tick, so a source that changes during play is carried over
    // to the property.
    void FrameUpdate() override { Write(); }

    void Write() { propertySetter.SetValue(value.Value()); }

    // The two types must match: the template compiles only if what `Getter` returns can be passed
    // to the setter's `SetValue`.
    Setter propertySetter;
    Getter value;
    bool completeOnPlay = true;
};

// Like the classes below, it adds no behaviour and only gives one instantiation a concrete type
// that can be described as a node.
class BlackbloardActorSetterState final : public SetterState<BlackboardActorSetter, BlackboardActorGetter> {
    ENGINE_TYPE(BlackbloardActorSetterState, SetterState);
};

class BlackbloardBoolSetterState final : public SetterState<BlackboardBoolSetter, BlackboardBoolGetter> {
    ENGINE_TYPE(BlackbloardBoolSetterState, SetterState);
};

class BlackbloardFloatSetterState final : public SetterState<BlackboardFloatSetter, BlackboardFloatGetter> {
    ENGINE_TYPE(BlackbloardFloatSetterState, SetterState);
};

class BlackbloardSceneObjectSetterState final
    : public SetterState<BlackboardSceneObjectSetter, BlackboardSceneObjectGetter> {
    ENGINE_TYPE(BlackbloardSceneObjectSetterState, SetterState);
};

class BlackbloardIntSetterState final : public SetterState<BlackboardIntSetter, BlackboardIntGetter> {
    ENGINE_TYPE(BlackbloardIntSetterState, SetterState);
};

class BlackbloardObjectSetterState final : public SetterState<BlackboardObjectSetter, BlackboardObjectGetter> {
    ENGINE_TYPE(BlackbloardObjectSetterState, SetterState);
};

class BlackbloardScriptableObjectSetterState final
    : public SetterState<BlackboardDataAssetSetter, BlackboardDataAssetGetter> {
    ENGINE_TYPE(BlackbloardScriptableObjectSetterState, SetterState);
};

class BlackbloardStringSetterState final : public SetterState<BlackboardStringSetter, BlackboardStringGetter> {
    ENGINE_TYPE(BlackbloardStringSetterState, SetterState);
};

class BlackbloardVector3SetterState final : public SetterState<BlackboardVector3Setter, BlackboardVector3Getter> {
    ENGINE_TYPE(BlackbloardVector3SetterState, SetterState);
};

}
