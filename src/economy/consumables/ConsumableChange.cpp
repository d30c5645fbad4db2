/*
 * Registers the fields of both records with the engine, plus a short form that lets content leave
 * the field names out.
 */
#include "economy/consumables/ConsumableChange.h"

#include "core/utilities/ListShortForm.h"

namespace PavroKit::Consumables {

ENGINE_DESCRIBE(ConsumableChange) {
    ENGINE_FIELD(consumable);
    ENGINE_FIELD(changeAmount);
    ListShortForm<&ConsumableChange::consumable, &ConsumableChange::changeAmount>(type);
}

ENGINE_DESCRIBE(ConsumableChangeGroup) {
    ENGINE_FIELD(group);
    type.ShortForm("group");
}

}
