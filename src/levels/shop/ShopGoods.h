// What the shop's screen and views all need to know about the things that it trades in.
#pragma once

#include "combat/items/InRunShopGoods.h"

namespace PavroKit {
class UISkin;
}

namespace PavroKit::Roguelike {

/// The whole amount behind the currency's inline sprite.
std::string PriceText(std::string_view currencyID, int amount);

// Both are 0 for equipment that the shop does not trade in.
int BuyingPrice(const Ref<RPG::Equipment>& goods, int waveIndex);
int SellingPrice(const Ref<RPG::Equipment>& goods, int waveIndex);

/// How many the player may carry; none for a weapon, and for an item that stacks without limit.
std::optional<int> CarryLimit(const Ref<RPG::Equipment>& goods);

/// A fresh instance. A weapon's level always follows from its rarity.
Ref<RPG::CombatEquipment> CreateWeapon(const Ref<RPG::Equipment>& weapon, int rarity);

/// The equipment that a view shows, with the view's one request on its icon.
class ShownEquipment {
public:
    const Ref<RPG::Equipment>& Get() const { return equipment; }
    Ref<Engine::Sprite> Icon() const { return equipment->GetIconIfLoaded(); }
    /// None when the list has no entry for its rarity.
    Ref<UISkin> SkinAmong(const std::vector<Ref<UISkin>>& skinPerRarity) const;

    void Set(Ref<RPG::Equipment> next);
    void Clear() { Set(nullptr); }

private:
    Ref<RPG::Equipment> equipment;
};

}
