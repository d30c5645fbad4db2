#pragma once

#include "combat/items/CombatEquipment.h"

namespace PavroKit::RPG {

/// What the shop between waves trades in. Prices are whole numbers, and waves count from 0.
class IPurchasableInRunShop {
public:
    virtual ~IPurchasableInRunShop() = default;

    virtual float GetBuyingPrice(int waveIndex) const = 0;
    virtual float GetSellingPrice(int waveIndex) const = 0;
};

/// A shop item, which grants its ability while it is held.
class InRunShopItem final : public CombatEquipment, public IPurchasableInRunShop {
    ENGINE_TYPE(InRunShopItem, CombatEquipment);

public:
    bool UnlimitedStacks() const { return unlimitedStacks; }
    /// How many of it the player may hold, when stacks are limited.
    int MaxStacks() const { return maxStacks; }
    const Ref<CharacterControls::Ability>& ItemAbility() const { return itemAbility; }

    float GetBuyingPrice(int waveIndex) const override;
    float GetSellingPrice(int waveIndex) const override;

private:
    bool unlimitedStacks = true;
    int maxStacks = 0;
    /// Read at the wave's number, from 1.
    FormulasContainer buyPriceByWave;
    float sellPriceComparedWithBuyPriceByWave = 0.25f;
    Ref<CharacterControls::Ability> itemAbility;
};

/// A shop weapon, priced by its rarity.
class InRunShopWeapon final : public WeaponEquipment, public IPurchasableInRunShop {
    ENGINE_TYPE(InRunShopWeapon, WeaponEquipment);

public:
    float GetBuyingPrice(int waveIndex) const override;
    float GetSellingPrice(int waveIndex) const override;

private:
    /// Each is read at the wave's number, from 1.
    std::vector<FormulasContainer> buyPriceAtWaveByRarity;
    float sellPriceComparedWithBuyPriceByWave = 0.25f;
};

}
