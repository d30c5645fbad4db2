/*
 * Keeps a storable's quantity in the store under a key built from its instance ID, and ties an
 * instance to the asset it came from. Changing the quantity only raises the event, so a caller
 * that wants it to last has to call `Save` as well.
 */
#include "combat/items/StorableScriptableObject.h"

#include "engine/storage/Store.h"

namespace PavroKit::RPG {

using Engine::Store;

ENGINE_DESCRIBE(StorableScriptableObject) {
    type.Menu("Pavro Kit/RPG/Storable");
    ENGINE_FIELD(category);
    ENGINE_FIELD(isStackable);
    ENGINE_FIELD(quantity);
    ENGINE_FIELD(onQuantityChange);
}

void StorableScriptableObject::SetQuantity(int newQuantity) {
    quantity = newQuantity;
    onQuantityChange.Raise();
}

Ref<DataAsset> StorableScriptableObject::OriginalScriptableObject() const {
    // The cast is needed because the method is const but hands out a mutable reference.
    return originalStorable ? originalStorable.Get() : const_cast<StorableScriptableObject*>(this);
}

void StorableScriptableObject::SetOriginalScriptableObject(Ref<DataAsset> original) {
    originalStorable = original.As<StorableScriptableObject>();
}

Ref<StorableScriptableObject> StorableScriptableObject::CreateInstance(int number) {
    return IInstanceableScriptableObject::CreateInstance(number).As<StorableScriptableObject>();
}

Ref<StorableScriptableObject> StorableScriptableObject::GetOrCreateInstance() {
    return IInstanceableScriptableObject::GetOrCreateInstance().As<StorableScriptableObject>();
}

void StorableScriptableObject::Save() {
    Store::SetInt(QuantityKey(), quantity);
}

void StorableScriptableObject::Load() {
    // A key that was never saved gives 1. The field is set directly, so listeners of
    // `onQuantityChange` hear nothing of a load.
    quantity = Store::GetInt(QuantityKey(), 1);
}

void StorableScriptableObject::ClearSavedKeys() {
    Store::Delete(QuantityKey());
}

void StorableScriptableObject::OnDestroyed() {
    // Originals keep their keys, and so does an instance whose ID is still named. `ClearSavedKeys`
    // is virtual, so an override can remove a subclass's keys here too.
    if (isInstance && !InstanceKeys::IsNamed(instanceID))
        ClearSavedKeys();
}

std::string StorableScriptableObject::QuantityKey() const {
    return quantityKey.Of(instanceID);
}

}
