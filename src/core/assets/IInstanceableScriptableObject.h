#pragma once

#include "core/Core.h"

namespace PavroKit {

/// A data asset that is cloned into numbered instances. Owners save the instance ids, so no number is handed out twice,
/// also across launches.
class IInstanceableScriptableObject {
public:
    static constexpr int nextFreeNumber = -1;

    virtual ~IInstanceableScriptableObject() = default;

    virtual int InstanceNumber() const = 0;
    virtual void SetInstanceNumber(int number) = 0;
    /// The original's id, "_" and the number.
    virtual const std::string& InstanceID() const = 0;
    virtual void SetInstanceID(std::string instanceID) = 0;
    virtual const std::string& OriginalID() const = 0;
    virtual bool IsInstance() const = 0;
    virtual void SetIsInstance(bool isInstance) = 0;
    virtual Ref<DataAsset> OriginalScriptableObject() const = 0;
    virtual void SetOriginalScriptableObject(Ref<DataAsset> original) = 0;

    // Not virtual, so that an implementer can hide them with forms that give its own class.

    /// A new copy of the original. Any negative number asks for the next free one.
    Ref<DataAsset> CreateInstance(int instanceNumber = nextFreeNumber);
    /// Itself when it is an instance already.
    Ref<DataAsset> GetOrCreateInstance();
};

}
