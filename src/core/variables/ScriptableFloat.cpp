/*
 * Adds and deducts through the base class's Set, which calls back into ProcessValueBeforeSet for
 * the limits and, with autoSave on, into OnSavedValue for the store, and then raises the change
 * events. The event with the added or deducted amount comes after those. Loading goes through
 * GetSavedValue, on the first use of the value.
 */
#include "core/variables/ScriptableFloat.h"

#include "engine/storage/Store.h"

namespace PavroKit {

using Engine::Store;

namespace {

// The suffix is part of the save format: with another one, values already stored would no longer
// be found.
std::string KeyOf(const std::string& id) {
    return id + "_FLOAT_SV_VALUE";
}

}

ENGINE_DESCRIBE(ScriptableFloat) {
    type.Menu("Pavro Kit/Scriptables/Float");
    ENGINE_FIELD(allowNegativeValues);
    ENGINE_FIELD(capped);
    ENGINE_FIELD(cap);
    ENGINE_FIELD(onValueAdd);
    ENGINE_FIELD(onValueDeduct);
    ENGINE_METHOD(GenericAdd);
    ENGINE_METHOD(SetCap);

    type.Method("Add One", [](ScriptableFloat& self) { self.Add(1); });
    type.Method("Add Ten", [](ScriptableFloat& self) { self.Add(10); });
    type.Method("Add One Hundred", [](ScriptableFloat& self) { self.Add(100); });
    type.Method("Deduct One", [](ScriptableFloat& self) { self.Deduct(1); });
    type.Method("Deduct Ten", [](ScriptableFloat& self) { self.Deduct(10); });
    type.Method("Deduct One Hundred", [](ScriptableFloat& self) { self.Deduct(100); });
    // Leads to 0, not to the default, and raises onValueDeduct too.
    type.Method("Reset Value", [](ScriptableFloat& self) { self.Deduct(self.Value()); });
}

bool ScriptableFloat::Add(float amount, bool hidden) {
    float target = Value() + amount;
    // With 95 held and a cap of 100, adding 10 sets 100 and reports 5.
    if (capped && target > GetCap()) {
        target = GetCap();
        amount = target - currentValue;
    }
    Set(target, hidden);
    onValueAdd.Raise(amount);
    return true;
}

bool ScriptableFloat::Deduct(float amount, bool hidden) {
    const float result = Value() - amount;
    if (result < 0 && !allowNegativeValues)
        return false;

    Set(result, hidden);
    onValueDeduct.Raise(amount);
    return true;
}

void ScriptableFloat::SetCap(float value) {
    // A cap that refers to another variable is changed there, for everything that shares it. The
    // value held here is not cut until the next Set.
    if (const Ref<ScriptableFloat>& variable = cap.ScriptableVariable())
        variable->Set(value);
    else
        cap = PavroFloat(value);
}

void ScriptableFloat::ProcessValueBeforeSet() {
    if (currentValue < 0 && !allowNegativeValues)
        currentValue = 0;
    if (capped && currentValue > GetCap())
        currentValue = GetCap();
}

float ScriptableFloat::GetSavedValue() {
    // Moving a value onto its own key would end in deleting it.
    if (migrateFromOldId && oldId != ID() && Store::Has(KeyOf(oldId))) {
        // Replaces any value already under the new key. Once the old key is gone, later loads skip
        // this move.
        Store::SetFloat(StorageKey(), Store::GetFloat(KeyOf(oldId)));
        Store::Delete(KeyOf(oldId));
    }
    // A damaged save may hold NaN, which passes every check of a price and so would make everything free.
    const float saved = Store::GetFloat(StorageKey(), defaultValue);
    return std::isnan(saved) ? defaultValue : saved;
}

void ScriptableFloat::OnSavedValue() {
    Store::SetFloat(StorageKey(), currentValue);
}

const std::string& ScriptableFloat::StorageKey() {
    if (storageKey.empty())
        storageKey = KeyOf(ID());
    return storageKey;
}

}
