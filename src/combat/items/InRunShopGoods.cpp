/*
 * Prices shop goods by evaluating a formula at the wave's number and rounding up to a whole price.
 * A selling price starts from the buying price after rounding, takes a share of it and rounds up
 * again, so it depends on everything that the buying price does.
 */
#include "combat/items/InRunShopGoods.h"

#include "combat/abilities/Ability.h"
#include "core/logging/PavroDebugger.h"
#include "engine/text/Format.h"

namespace PavroKit::RPG {

namespace {

/// Rounded up from the price as it reads: 0.6 of 25 is 15, where the product of their floats, 15.000001, would give 16.
float Ceiling(float price) {
    return static_cast<float>(std::ceil(Engine::Format::Decimal(price)));
}

// Formulas count waves from 1, so index 0 is evaluated at 1 and index 4 at 5.
float PriceAt(const FormulasContainer& prices, int waveIndex) {
    return Ceiling(prices.Evaluate(static_cast<float>(waveIndex + 1)));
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
    // With a buying price of 25 and a share of 0.25, 6.25 becomes 7.
    return Ceiling(GetBuyingPrice(waveIndex) * sellPriceComparedWithBuyPriceByWave);
}

ENGINE_DESCRIBE(InRunShopWeapon) {
    type.Menu("Pavro Kit/RPG/In Run Shop/In Run Shop Weapon");
    ENGINE_FIELD(buyPriceAtWaveByRarity);
    ENGINE_FIELD(sellPriceComparedWithBuyPriceByWave);
}

float InRunShopWeapon::GetBuyingPrice(int waveIndex) const {
    if (Rarity() >= 0 && Rarity() < std::ssize(buyPriceAtWaveByRarity))
        return PriceAt(buyPriceAtWaveByRarity[Rarity()], waveIndex);

    // A negative rarity lands here too. The 0 returned below also makes the selling price 0, and
    // asking for either price logs the error.
    PavroDebugger::Log(Name(), fmt::format("There is no price for rarity {}.", Rarity()), LogType::Error, this);
    return 0;
}

float InRunShopWeapon::GetSellingPrice(int waveIndex) const {
    return Ceiling(GetBuyingPrice(waveIndex) * sellPriceComparedWithBuyPriceByWave);
}

}
