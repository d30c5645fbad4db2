/*
 * Registers the fields of three plain data types with the engine, computing and checking nothing.
 */
#include "economy/consumables/ConsumableRecords.h"

#include "combat/items/StorableScriptableObject.h"
#include "economy/consumables/Consumable.h"
#include "engine/graphics/Sprite.h"

ENGINE_DESCRIBE(ConsumableData) {
    ENGINE_FIELD(ID);
    ENGINE_FIELD(DisplayName);
    ENGINE_FIELD(Icon);
    ENGINE_FIELD(StartingValue);
    ENGINE_FIELD(IsRechargeable);
    ENGINE_FIELD(ChargingDuration);
    ENGINE_FIELD(ChargeAmount);
    // The cap flag and the maximum are registered separately, so a maximum can be authored while
    // the flag is off.
    ENGINE_FIELD(IsCapped);
    ENGINE_FIELD(MaximumAmount);
}

namespace PavroKit::ExternalSDKs::BalancySDK {

ENGINE_DESCRIBE(BalancyItemConsumable) {
    ENGINE_FIELD(unnyID);
    ENGINE_FIELD(consumable);
}

ENGINE_DESCRIBE(BalancyItemStorable) {
    ENGINE_FIELD(unnyID);
    ENGINE_FIELD(storable);
}

}
