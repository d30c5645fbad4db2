#pragma once

#include "combat/items/Equipment.h"

namespace PavroKit::RPG {

using EquipmentList = std::vector<Ref<Equipment>>;

/// The positions on a character for the pieces of one category.
class EquipmentSlot {
    ENGINE_RECORD(EquipmentSlot);

public:
    /// The set of names that the categories give, for the fields that find a slot by one: `Asks(EquipmentSlot::names)`.
    static constexpr std::string_view names = "equipment slot";

    const std::string& Category() const { return category.Value(); }
    int SlotsCount() const { return std::max(slotsCount, 1); }
    /// Keeps its pieces packed from the first position.
    bool AutoSort() const { return autoSort; }

    /// One entry for each position, empty ones included.
    const EquipmentList& CurrentEquipment() const { return currentEquipment; }
    /// The same, with only the pieces that were equipped with saving.
    const EquipmentList& CurrentSaveableEquipment() const { return currentSaveableEquipment; }
    bool HasAnyEquipment() const;

    /// Gives it its positions, all empty.
    void Prepare();
    /// The first position that holds the piece or, for none, that is empty.
    std::optional<int> Find(const Ref<Equipment>& piece) const;
    void Put(int position, const Ref<Equipment>& piece, bool saveable);
    void Clear(int position);

private:
    PavroString category;
    int slotsCount = 1;
    bool autoSort = true;

    EquipmentList currentEquipment;
    EquipmentList currentSaveableEquipment;
};

}
