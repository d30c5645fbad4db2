/*
 * Holds the pricing, carrying and icon rules that the shop's views share. Prices and carry limits
 * are found by asking the equipment for a trading or item interface, with a fallback when it has
 * none. ShownEquipment keeps icon requests balanced: whatever a view stops showing is released
 * when its replacement is set.
 */
#include "levels/shop/ShopGoods.h"

namespace PavroKit::Roguelike {

std::string PriceText(std::string_view currencyID, int amount) {
    return fmt::format(R"(<sprite="{}", index=0> {})", currencyID, amount);
}

int BuyingPrice(const Ref<RPG::Equipment>& goods, int waveIndex) {
    const auto purchasable = goods.As<RPG::IPurchasableInRunShop>();
    return purchasable ? Math::RoundToInt(purchasable->GetBuyingPrice(waveIndex)) : 0;
}

int SellingPrice(const Ref<RPG::Equipment>& goods, int waveIndex) {
    const auto purchasable = goods.As<RPG::IPurchasableInRunShop>();
    return purchasable ? Math::RoundToInt(purchasable->GetSellingPrice(waveIndex)) : 0;
}

std::optional<int> CarryLimit(const Ref<RPG::Equipment>& goods) {
    const auto item = goods.As<RPG::InRunShopItem>();
    return item && !item->UnlimitedStacks() ? std::optional(item->MaxStacks()) : std::nullopt;
}

Ref<RPG::CombatEquipment> CreateWeapon(const Ref<RPG::Equipment>& weapon, int rarity) {
    const auto instance = weapon->CreateInstance().As<RPG::CombatEquipment>();
    instance->SetRarity(rarity);
    // Rarity counts from 0 and level from 1, so rarity 2 gives level 3.
    instance->SetLevel(rarity + 1);
    return instance;
}

Ref<UISkin> ShownEquipment::SkinAmong(const std::vector<Ref<UISkin>>& skinPerRarity) const {
    const int rarity = equipment->Rarity();
    return rarity >= 0 && rarity < std::ssize(skinPerRarity) ? skinPerRarity[rarity] : nullptr;
}

void ShownEquipment::Set(Ref<RPG::Equipment> next) {
    // The new icon is requested before the old one is released, so setting the same equipment
    // again never leaves it without this view's request.
    if (next)
        next->RequestIcon();
    if (const auto previous = std::exchange(equipment, std::move(next)))
        previous->ReleaseIcon();
}

}
