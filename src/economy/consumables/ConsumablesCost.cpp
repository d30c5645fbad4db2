/*
 * Charges an authored price through ConsumableMerchant, raises onPaid from its callback and picks
 * which popup reports a shortage.
 */
#include "economy/consumables/ConsumablesCost.h"

#include "economy/consumables/ConsumableMerchant.h"
#include "economy/consumables/OutOfConsumablePopup.h"

namespace PavroKit::Consumables {

ENGINE_DESCRIBE(ConsumablesCost) {
    ENGINE_FIELD(cost);
    ENGINE_FIELD(outOfConsumablePopup);
    ENGINE_FIELD(onPaid);
    ENGINE_METHOD(Pay);
}

void ConsumablesCost::Pay() {
    if (std::ranges::any_of(cost, std::logical_not(), &ConsumableChange::consumable))
        return Engine::Log::Error(fmt::format("The price {} names no consumable.", Name()), this);

    const auto paid = [this] { onPaid.Raise(); };
    // The merchant shows its popup only when this component has none of its own, so a shortage
    // never opens both.
    if (ConsumableMerchant::Consume(cost, paid, !outOfConsumablePopup) || !outOfConsumablePopup)
        return;

    if (const std::optional<ConsumableChange> shortfall = ConsumableMerchant::FindShortfall(cost))
        outOfConsumablePopup->Show(shortfall->consumable, shortfall->changeAmount, paid);
}

}
