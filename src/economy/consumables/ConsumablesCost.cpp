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
    if (ConsumableMerchant::Consume(cost, paid, !outOfConsumablePopup) || !outOfConsumablePopup)
        return;

    // The first entry that is short, counting the entries of one consumable together as the merchant does.
    for (std::size_t i = 0; i < cost.size(); ++i) {
        float required = 0;
        for (const ConsumableChange& change : std::span(cost).first(i + 1))
            if (change.consumable == cost[i].consumable)
                required += change.changeAmount;
        if (!ConsumableMerchant::IsAffordable(cost[i].consumable, required, false))
            return outOfConsumablePopup->Show(cost[i].consumable, required, paid);
    }
}

}
