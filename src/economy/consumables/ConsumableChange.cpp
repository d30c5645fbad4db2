#include "economy/consumables/ConsumableChange.h"

namespace PavroKit::Consumables {

ENGINE_DESCRIBE(ConsumableChange) {
    ENGINE_FIELD(consumable);
    ENGINE_FIELD(changeAmount);
    type.ShortForm([](ConsumableChange& self, const Engine::ContentNode& node, Engine::ContentReader& reader) {
        if (!node.IsList() || node.Entries().size() != 2)
            return false;
        reader.Read(self.consumable, node.Entries()[0]);
        reader.Read(self.changeAmount, node.Entries()[1]);
        return true;
    });
}

ENGINE_DESCRIBE(ConsumableChangeGroup) {
    ENGINE_FIELD(group);
    type.ShortForm("group");
}

}
