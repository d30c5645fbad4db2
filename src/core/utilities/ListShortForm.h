#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Lets content write a record as the values of these fields in one list, in this order: `[Consumables/Coins, 25]`.
template <auto... members, class T>
void ListShortForm(Engine::TypeBuilder<T>& type) {
    type.ShortForm([](T& self, const Engine::ContentNode& node, Engine::ContentReader& reader) {
        if (!node.IsList() || node.Entries().size() != sizeof...(members))
            return false;
        std::size_t entry = 0;
        (reader.Read(self.*members, node.Entries()[entry++]), ...);
        return true;
    });
}

}
