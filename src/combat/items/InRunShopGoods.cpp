#include "combat/items/InRunShopGoods.h"

#include "combat/abilities/Ability.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::RPG {

namespace {

float PriceAt(const FormulasContainer& prices, int waveIndex) {
    return std::ceil(prices.Evaluate(static_cast<float>(waveIndex + 1)));
}

}

ENGINE_DESCRIBE(InRunShopItem) {
    type.Menu("Pavro Kit/RPG/In Run Shop/In Run Shop Item");
    ENGINE_FIELD(unlimitedStacks);
    ENGINE_FIELD(maxStacks);
    ENGINE_FIELD(buyPriceByWave);
    ENGINE_FIELD(sellPriceComparedWithBuyPriceByWave);
    ENGINE_FIELD(itemAbility);
}

float InRunShopItem::GetBuyingPrice(int waveIndex) const {
    return PriceAt(buyPriceByWave, waveIndex);
}

float InRunShopItem::GetSellingPrice(int waveIndex) const {
    return std::ceil(GetBuyingPrice(waveIndex) * sellPriceComparedWithBuyPriceByWave);
}

ENGINE_DESCRIBE(InRunShopWeapon) {
    type.Menu("Pavro Kit/RPG/In Run Shop/In Run Shop Weapon");
    ENGINE_FIELD(buyPriceAtWaveByRarity);
    ENGINE_FIELD(sellPriceComparedWithBuyPriceByWave);
}

float InRunShopWeapon::GetBuyingPrice(int waveIndex) const {
    if (Rarity() >= 0 && Rarity() < std::ssize(buyPriceAtWaveByRarity))
        return PriceAt(buyPriceAtWaveByRarity[Rarity()], waveIndex);

    PavroDebugger::Log(Name(), fmt::format("There is no price for rarity {}.", Rarity()), LogType::Error, this);
    return 0;
}

float InRunShopWeapon::GetSellingPrice(int waveIndex) const {
    return std::ceil(GetBuyingPrice(waveIndex) * sellPriceComparedWithBuyPriceByWave);
}

}
