// The authored form of a price.
#pragma once

#include "economy/consumables/ConsumableChange.h"

namespace PavroKit::Consumables {

class OutOfConsumablePopup;

/// Lets content put a price on whatever an event does: bind the event to `Pay`, and what it paid for to `onPaid`.
class ConsumablesCost final : public Component {
    ENGINE_TYPE(ConsumablesCost, Component);

public:
    /// Takes the whole cost through the merchant and then raises `onPaid`, or takes nothing and tells the player what
    /// is short.
    void Pay();

private:
    std::vector<ConsumableChange> cost;
    /// Shown when something is short; none stands for the merchant's own.
    Ref<OutOfConsumablePopup> outOfConsumablePopup;
    Event<> onPaid;
};

}
