#pragma once

#include "combat/items/InRunShopGoods.h"
#include "core/easing/Ranges.h"

namespace PavroKit::GameTemplates::Action {
class WaveSurvivorLevelManager;
}

namespace PavroKit::Roguelike {

class InRunShopScreen;

using ShopOffers = std::vector<Ref<RPG::CombatEquipment>>;

/// Draws what the shop offers, from a table with a row for each wave.
class InRunShopCardsHandler final : public Component {
    ENGINE_TYPE(InRunShopCardsHandler, Component);

public:
    struct WaveCards {
        ENGINE_RECORD(WaveCards);

        std::vector<Ref<RPG::InRunShopWeapon>> weapons;
        std::vector<Ref<RPG::InRunShopItem>> items;
        /// Each weapon is a candidate in each of these.
        IntRange weaponsRarity;
        /// The share of the cards that are weapons.
        FloatRange weaponCardPercentage{0.5f, 0.7f};
    };

    /// Empty when no strip can be drawn. One weapon instance may fill several cards; an item never does.
    ShopOffers GetRandomCards() const;

    /// The weapon or item of any row, by its asset's id.
    Ref<RPG::Equipment> FindGoods(std::string_view originalID) const;

    /// Appends a fresh instance of each weapon in each of the rarities.
    static void AddWeapons(ShopOffers& offers, std::span<const Ref<RPG::InRunShopWeapon>> weapons, IntRange rarities);

private:
    void OnCreated() override;

    ShopOffers ItemCandidates(const WaveCards& row) const;

    int cardsToShow = 5;
    /// Later waves use the last row.
    std::vector<WaveCards> waveCards;

    Ref<InRunShopScreen> shopScreen;
    Ref<GameTemplates::Action::WaveSurvivorLevelManager> levelManager;
};

}
