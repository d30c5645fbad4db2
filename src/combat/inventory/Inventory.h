#pragma once

#include "combat/items/StorablesSource.h"

namespace PavroKit::RPG {

class CharacterEquipment;

/// A bag of storable instances, saved with every change. Stackable items of one original merge into one instance.
class Inventory final : public Component, public StorablesSource {
    ENGINE_TYPE(Inventory, Component);

public:
    /// Takes an original or an instance. A full inventory refuses what it cannot stack, and only logs that.
    void AddItem(Ref<StorableScriptableObject> item);
    void RemoveItem(Ref<StorableScriptableObject> item);

    /// The first held instance of that original, or none.
    Storable TryGetItemByOriginalID(std::string_view originalID) const;
    /// In the order of arrival.
    const std::vector<Storable>& Content() const { return content; }

    const std::vector<Storable>& GetAllPossibleStorables() const { return allPossibleStorables; }
    Storable GetOriginalStorable(std::string_view originalID) const;
    /// Where its pieces are equipped; may be none.
    const Ref<CharacterEquipment>& EquipmentsHolder() const { return equipmentsHolder; }
    bool IsInitialized() const { return isInitialized; }

    void Save() const;
    /// Adds the saved items to those that it holds, without any event.
    void Load();
    /// The list of instance ids as it is stored.
    std::string GetPlayerInventoryContent() const;
    /// Empties the stored list only.
    void ResetPlayerInventoryContent() const;

    Event<> OnInitialized;
    Event<Storable> OnItemAdded;
    Event<Storable> OnItemRemoved;
    /// With the original and the quantity gained, whether it was stacked or not.
    Event<Storable, int> OnItemQuantityAdded;

protected:
    void OnCreated() override;

private:
    std::string ContentKey() const;
    std::string LogTag() const;

    std::string id;
    int slotsCount = 0;
    bool infiniteSlots = true;
    std::vector<Storable> allPossibleStorables;
    Ref<CharacterEquipment> equipmentsHolder;

    std::vector<Storable> content;
    bool isInitialized = false;
};

}
