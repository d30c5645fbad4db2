// The fields through which nodes write. docs/graphs.md shows how to write them.
#pragma once

#include "core/graph/references/BlackboardPropertyReference.h"

namespace PavroKit {

/// Writes a property. It never creates one, and never raises its change event.
template <class T>
class BlackboardPropertyValueSetter : public BlackboardGenericPropertyReference<T> {
    ENGINE_RECORD_TEMPLATE(BlackboardPropertyValueSetter, BlackboardGenericPropertyReference<T>) {
        type.ShortForm([](ThisType& self, const Engine::ContentNode& node, Engine::ContentReader& reader) {
            // The keys are those of kind T, so a name is checked against properties that this
            // setter can write. No extra key is passed, which makes a second key in the node an
            // error.
            return self.ReadTarget(node, reader, blackboardKeys<T>);
        });
    }

public:
    void SetValue(const T& value) {
        // A secondary blackboard that takes the value ends the write, and the property in the
        // collection keeps what it had.
        if (SetValueOnSecondaryBlackboard(value))
            return;
        // The first lookup that succeeds is kept, so later writes go straight to the record.
        if (auto* bound = this->BoundProperty())
            bound->value = value;
        else
            this->ReportUninitializedSetter("Initialize()");
    }

    /// What the property holds, or the kind's zero. Never reads the secondary blackboard.
    T Value() const {
        // This read may run the lookup too: the kept record is mutable, so a const method can fill
        // it in.
        if (const auto* bound = this->BoundProperty())
            return bound->value;
        this->ReportUninitializedSetter("SetBlackboardCollection");
        // For example 0 for a float, false for a bool and an empty text for a string.
        return T{};
    }

private:
    // True means that the value has been delivered. The secondary blackboard is addressed by the
    // name's hash, which stays 0 until Initialize has run, so that call is needed even when the
    // collection is never touched.
    bool SetValueOnSecondaryBlackboard(const T& value) {
        SecondaryBlackboard* secondary = this->TargetedSecondary();
        if (secondary)
            secondary->SetProperty(this->PropertyNameHash(), value);
        return secondary != nullptr;
    }
};

using BlackboardFloatSetter = BlackboardPropertyValueSetter<float>;
using BlackboardAdvancedFloatSetter = BlackboardPropertyValueSetter<AdvancedFloatHandle>;
using BlackboardIntSetter = BlackboardPropertyValueSetter<int>;
using BlackboardBoolSetter = BlackboardPropertyValueSetter<bool>;
using BlackboardStringSetter = BlackboardPropertyValueSetter<std::string>;
using BlackboardVector3Setter = BlackboardPropertyValueSetter<Vec3>;
using BlackboardSceneObjectSetter = BlackboardPropertyValueSetter<Ref<SceneObject>>;
using BlackboardDataAssetSetter = BlackboardPropertyValueSetter<Ref<DataAsset>>;
using BlackboardActorSetter = BlackboardPropertyValueSetter<Ref<PavroActor>>;
using BlackboardObjectSetter = BlackboardPropertyValueSetter<Ref<Engine::Object>>;
using BlackboardSystemObjectSetter = BlackboardPropertyValueSetter<PlainObject>;

}
