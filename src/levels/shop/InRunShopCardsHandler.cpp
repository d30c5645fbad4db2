/*
 * Builds the strip of cards for a wave. The current wave picks a row of the table, the row's
 * weapons and items become two lists of candidates, and a random mix of both is drawn and
 * shuffled. The candidates are instances made anew for each draw, while `FindGoods` returns the
 * table's own entries.
 */
#include "levels/shop/InRunShopCardsHandler.h"

#include "core/logging/PavroDebugger.h"
#include "core/utilities/KHelper.h"
#include "engine/scene/Scenes.h"
#include "levels/shop/InRunShopScreen.h"
#include "levels/shop/ShopGoods.h"
#include "levels/waves/WaveSurvivorLevelManager.h"

namespace PavroKit::Roguelike {

namespace {

constexpr std::string_view logTag = "In Run Shop Cards Handler";

}

ENGINE_DESCRIBE(InRunShopCardsHandler::WaveCards) {
    ENGINE_FIELD(weapons);
    ENGINE_FIELD(items);
    ENGINE_FIELD(weaponsRarity);
    ENGINE_FIELD(weaponCardPercentage);
}

ENGINE_DESCRIBE(InRunShopCardsHandler) {
    ENGINE_FIELD(cardsToShow).Range(1, 100);
    ENGINE_FIELD(waveCards);
}

void InRunShopCardsHandler::OnCreated() {
    shopScreen = Engine::Scenes::Find<InRunShopScreen>();
    levelManager = Engine::Scenes::Find<GameTemplates::Action::WaveSurvivorLevelManager>();
}

ShopOffers InRunShopCardsHandler::GetRandomCards() const {
    if (waveCards.empty()) {
        PavroDebugger::Log(logTag, "The table of cards has no rows.", LogType::Error, this);
        return {};
    }

    const int waveIndex = levelManager ? levelManager->CurrentWaveIndex() : 0;
    // Wave indexes 0 and 1 both use the first row; with 3 rows, 3 and above use the last. Without
    // a level manager the index is 0, which also gives the first row.
    const WaveCards& row = waveCards[std::clamp(waveIndex - 1, 0, static_cast<int>(waveCards.size()) - 1)];
    ShopOffers weapons;
    AddWeapons(weapons, row.weapons, row.weaponsRarity);
    ShopOffers items = ItemCandidates(row);
    if (weapons.empty() && std::ssize(items) < cardsToShow) {
        PavroDebugger::Log(logTag, "Not enough weapons and items to display.", LogType::Info, this);
        return {};
    }

    // Weapons make up for items that are lacking, but not the other way round.
    const int weaponsShare =
        Math::CeilToInt(row.weaponCardPercentage.GetRandomValue() * static_cast<float>(cardsToShow));
    // With 5 cards and a share of 0.5, 2.5 rounds up to 3 weapons and leaves 2 places for items.
    // If there is just 1 item candidate, 4 weapons are drawn instead.
    const int itemsCount = std::min(static_cast<int>(items.size()), cardsToShow - weaponsShare);
    const int weaponsCount = weapons.empty() ? 0 : cardsToShow - itemsCount;

    ShopOffers cards;
    for (int i = 0; i < weaponsCount; ++i)
        cards.push_back(weapons[Engine::Random::Index(weapons.size())]);
    for (int i = 0; i < itemsCount; ++i) {
        const auto drawn = items.begin() + Engine::Random::Index(items.size());
        cards.push_back(*drawn);
        // A drawn item leaves the candidates, so the loop needs at least `itemsCount` of them,
        // which the `min` above ensures.
        items.erase(drawn);
    }
    KHelper::ShuffleList(cards);
    return cards;
}

Ref<RPG::Equipment> InRunShopCardsHandler::FindGoods(std::string_view originalID) const {
    const auto matches = [originalID](const auto& goods) { return goods && goods->OriginalID() == originalID; };
    // Rows are searched in order, weapons before items, and the first match wins. An unknown id
    // gives null.
    for (const WaveCards& row : waveCards) {
        if (const auto weapon = std::ranges::find_if(row.weapons, matches); weapon != row.weapons.end())
            return *weapon;
        if (const auto item = std::ranges::find_if(row.items, matches); item != row.items.end())
            return *item;
    }
    return nullptr;
}

void InRunShopCardsHandler::AddWeapons(ShopOffers& offers, std::span<const Ref<RPG::InRunShopWeapon>> weapons,
                                       IntRange rarities) {
    // Both ends of the range count: 2 weapons with rarities 1 to 3 give 6 offers. A null entry
    // adds none.
    for (const auto& weapon : weapons)
        for (int rarity = rarities.Min; weapon && rarity <= rarities.Max; ++rarity)
            offers.push_back(CreateWeapon(weapon, rarity));
}

ShopOffers InRunShopCardsHandler::ItemCandidates(const WaveCards& row) const {
    ShopOffers items;
    for (const auto& item : row.items)
        if (item && !shopScreen->IsAtCarryLimit(item))
            items.push_back(item->CreateInstance().As<RPG::CombatEquipment>());
    return items;
}

}
