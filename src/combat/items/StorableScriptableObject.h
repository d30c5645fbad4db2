#pragma once

#include "core/assets/IInstanceableScriptableObject.h"
#include "core/assets/IdentifiableScriptableObject.h"
#include "core/assets/InstanceKeys.h"
#include "core/variables/PavroVariable.h"

namespace PavroKit::RPG {

/// Anything that an inventory or an equipment slot can hold. They hold numbered instances of it, never the authored
/// asset, so that each piece saves its own state.
class StorableScriptableObject : public IdentifiableScriptableObject, public IInstanceableScriptableObject {
    ENGINE_TYPE(StorableScriptableObject, IdentifiableScriptableObject);

public:
    static constexpr InstanceKeys::Form quantityKey{"STORABLE_", "_QUANTITY"};

    const std::string& ID() const override { return isInstance ? instanceID : OriginalID(); }
    /// Chooses its equipment slot.
    const std::string& Category() const { return category.Value(); }
    bool IsStackable() const { return isStackable; }

    int Quantity() const { return quantity; }
    /// Does not save.
    void SetQuantity(int newQuantity);
    Event<>& OnQuantityChange() { return onQuantityChange; }

    int InstanceNumber() const override { return instanceNumber; }
    void SetInstanceNumber(int number) override { instanceNumber = number; }
    const std::string& InstanceID() const override { return instanceID; }
    void SetInstanceID(std::string newID) override { instanceID = std::move(newID); }
    const std::string& OriginalID() const override { return id.empty() ? Name() : id; }
    bool IsInstance() const override { return isInstance; }
    void SetIsInstance(bool instance) override { isInstance = instance; }
    /// Itself, unless it is an instance.
    Ref<DataAsset> OriginalScriptableObject() const override;
    void SetOriginalScriptableObject(Ref<DataAsset> original) override;

    Ref<StorableScriptableObject> CreateInstance(int number = nextFreeNumber);
    Ref<StorableScriptableObject> GetOrCreateInstance();

    virtual void Save();
    virtual void Load();
    virtual void ClearSavedKeys();

protected:
    /// An instance that nothing lists any more takes its keys with it.
    void OnDestroyed() override;

private:
    std::string QuantityKey() const;

    PavroString category;
    bool isStackable = false;
    int quantity = 1;
    Event<> onQuantityChange;

    bool isInstance = false;
    int instanceNumber = 0;
    std::string instanceID;
    Ref<StorableScriptableObject> originalStorable;
};

}
