/*
 * Keeps item instances in a list and mirrors that list in the store, under a key made from the
 * inventory's id. An added item either raises the quantity of a held stack or takes a new place,
 * and listeners hear of it after the change is saved. Creation first settles the known originals,
 * then restores the saved instances through them, and announces itself last.
 */
#include "combat/inventory/Inventory.h"

#include "combat/equipment/CharacterEquipment.h"
#include "core/logging/PavroDebugger.h"
#include "engine/storage/Store.h"

namespace PavroKit::RPG {

using Engine::Store;

ENGINE_DESCRIBE(Inventory) {
    ENGINE_FIELD(id);
    ENGINE_FIELD(slotsCount);
    ENGINE_FIELD(infiniteSlots);
    ENGINE_FIELD(loadFromResources);
    ENGINE_FIELD(pathInResources);
    ENGINE_FIELD(allPossibleStorables);
    ENGINE_FIELD(equipmentsHolder);
    ENGINE_FIELD(OnInitialized);
    ENGINE_FIELD(OnItemAdded);
    ENGINE_FIELD(OnItemRemoved);
    ENGINE_FIELD(OnItemQuantityAdded);
    ENGINE_METHOD(AddItem);
    ENGINE_METHOD(ResetPlayerInventoryContent);
    type.Check([](const Inventory& inventory, const Engine::Report& report) {
        inventory.CheckFolder<StorableScriptableObject>(report, "storables", true);
    });
}

void Inventory::AddItem(Ref<StorableScriptableObject> item) {
    if (!item)
        return;

    // Read before the merge, because the item may be the held stack itself: a stack of 5 is then
    // set to 10, and the event still reports 5.
    const int quantity = item->Quantity();
    // Merging takes no slot and leaves the list of ids as it was, so it also works in a full
    // inventory, saves just the stack and does not raise OnItemAdded.
    if (const Storable stack = item->IsStackable() ? TryGetItemByOriginalID(item->OriginalID()) : nullptr) {
        stack->SetQuantity(stack->Quantity() + quantity);
        stack->Save();
    } else if (infiniteSlots || std::ssize(content) < slotsCount) {
        const Storable instance = item->GetOrCreateInstance();
        instance->Save();
        content.push_back(instance);
        Save();
        OnItemAdded.Raise(instance);
    } else {
        return PavroDebugger::Log(
            LogTag(), fmt::format("Can't store item ({}) because the inventroy is full.", item->OriginalID()),
            LogType::Info, this);
    }
    OnItemQuantityAdded.Raise(item->OriginalScriptableObject().As<StorableScriptableObject>(), quantity);
}

void Inventory::RemoveItem(Ref<StorableScriptableObject> item) {
    if (const auto held = std::ranges::find(content, item); held != content.end())
        content.erase(held);
    else
        PavroDebugger::Log(LogTag(), "Item is not in the inventory, can't remove it", LogType::Error, this);

    Save();
    // The list has been rewritten by now, but the item's own saved data is not touched here.
    OnItemRemoved.Raise(item);
}

Inventory::Storable Inventory::TryGetItemByOriginalID(std::string_view originalID) const {
    const auto held = std::ranges::find(content, originalID, &StorableScriptableObject::OriginalID);
    return held != content.end() ? *held : nullptr;
}

Inventory::Storable Inventory::GetOriginalStorable(std::string_view originalID) const {
    return FindOriginal(originalID, allPossibleStorables);
}

void Inventory::Save() const {
    Store::SetString(ContentKey(), ListInstances(content));
}

void Inventory::Load() {
    // The first callback finds the original for an id, the second takes the restored instance. The
    // slot count is not checked here, so a list saved under a larger limit still comes back.
    Restore(
        GetPlayerInventoryContent(), {this, LogTag(), "storable", "storables"},
        [this](std::string_view originalID) { return GetOriginalStorable(originalID); },
        [this](const Storable& instance) { content.push_back(instance); });
}

std::string Inventory::GetPlayerInventoryContent() const {
    return Store::GetString(ContentKey());
}

void Inventory::ResetPlayerInventoryContent() const {
    // The held items stay in memory, so the next Save writes them back to the store.
    Store::SetString(ContentKey(), "");
}

void Inventory::OnCreated() {
    // Replaces the list set in the scene. It has to happen before Load, which looks up its
    // originals in this list.
    if (loadFromResources)
        allPossibleStorables = Engine::Resources::LoadAll<StorableScriptableObject>(pathInResources);
    Load();
    // Set before the event, so a listener that asks IsInitialized gets true. Those who come later,
    // such as InventoryUI, check the flag instead of waiting for the event.
    isInitialized = true;
    OnInitialized.Raise();
}

std::string Inventory::ContentKey() const {
    // An id of "bag" gives INVENTORY_bag_CONTENT; two inventories with one id would share a single
    // stored list.
    return fmt::format("INVENTORY_{}_CONTENT", id);
}

std::string Inventory::LogTag() const {
    return fmt::format("Inventory ({})", id);
}

}
