#pragma once

#include "core/graph/blackboard/BlackboardCollection.h"
#include "core/graph/blackboard/SecondaryBlackboard.h"

namespace PavroKit {

/// Names a blackboard property: what getters and setters share. A plain copy keeps the binding; a clone starts unbound.
class BlackboardPropertyReference {
    ENGINE_RECORD(BlackboardPropertyReference);

public:
    /// Called by the node that holds it, from its own initialization.
    void Initialize(const BlackboardCollection* collection);
    void SetSecondaryBlackboard(SecondaryBlackboard* blackboard) { secondaryBlackboard = blackboard; }

    int PropertyNameHash() const { return blackboardPropertyNameHash; }
    TargetBlackboard MyTargetBlackboard() const { return targetBlackboard; }

    /// For short forms: whether `node` is a mapping with one of these keys.
    static bool HasAnyKey(const Engine::ContentNode& node, std::initializer_list<std::string_view> keys);

protected:
    /// Reads `{ internal: Name }`, or the same with `external`, `any` or `secondary`; false for any other node.
    /// Further keys are errors, except `extraKey`, which is the caller's to read. The name is one of `keys`, those
    /// of the kind that the reference finds, unless a secondary blackboard, made as the game runs, holds it, or
    /// `extraKey` gives a default in its place.
    bool ReadTarget(const Engine::ContentNode& node, Engine::ContentReader& reader, std::string_view keys,
                    std::string_view extraKey = {});
    /// Whether `node` spells out the fields of a getter, as opposed to being its constant.
    static bool IsLongForm(const Engine::ContentNode& node);

    /// The secondary blackboard when that is the target and there is one.
    SecondaryBlackboard* TargetedSecondary() const {
        return targetBlackboard == TargetBlackboard::Secondary ? secondaryBlackboard : nullptr;
    }

    /// Says why a getter had to fall back on its default.
    void ReportFailedRead(bool defaultIsIntended) const;
    /// Says so when a setter is used before `Initialize`.
    void ReportUninitializedSetter(std::string_view advice) const;

    TargetBlackboard targetBlackboard = TargetBlackboard::None;
    std::string blackboardPropertyName;
    int internalBlackboardPropertyID = ExposableProperty::noID;

    int blackboardPropertyNameHash = 0;
    const BlackboardCollection* blackboardCollection = nullptr;
    SecondaryBlackboard* secondaryBlackboard = nullptr;
    mutable ExposableProperty* property = nullptr;
};

/// A reference to a property of one kind. Once it has found the record, it keeps it.
template <class T>
class BlackboardGenericPropertyReference : public BlackboardPropertyReference {
    ENGINE_RECORD_TEMPLATE(BlackboardGenericPropertyReference, BlackboardPropertyReference) {}

public:
    /// The record found so far, or none.
    GenericExposableProperty<T>* Property() const { return static_cast<GenericExposableProperty<T>*>(property); }
    /// Looks the record up now, for a node that listens to its changes.
    void CacheProperty() { property = GetProperty(); }

protected:
    GenericExposableProperty<T>* GetProperty() const {
        if (!blackboardCollection)
            return nullptr;
        return blackboardCollection->TryGetProperty<T>(blackboardPropertyNameHash, internalBlackboardPropertyID,
                                                       targetBlackboard);
    }

    GenericExposableProperty<T>* BoundProperty() const {
        if (!property) [[unlikely]]
            property = GetProperty();
        return Property();
    }
};

}
