/*
 * Holds the positions of one slot in two parallel lists, the pieces worn and those among them to
 * be saved. Prepare has to size both before Put or Clear index them, and each change touches the
 * same position in both, which keeps them aligned.
 */
#include "combat/equipment/EquipmentSlot.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(EquipmentSlot) {
    ENGINE_FIELD(category).Gives(names);
    ENGINE_FIELD(slotsCount).Range(0, 1000);
    ENGINE_FIELD(autoSort);
}

bool EquipmentSlot::HasAnyEquipment() const {
    return std::ranges::any_of(currentEquipment, &Ref<Equipment>::Get);
}

void EquipmentSlot::Prepare() {
    currentEquipment.assign(SlotsCount(), nullptr);
    currentSaveableEquipment.assign(SlotsCount(), nullptr);
}

std::optional<int> EquipmentSlot::Find(const Ref<Equipment>& piece) const {
    const auto found = std::ranges::find(currentEquipment, piece.Get(), &Ref<Equipment>::Get);
    return found != currentEquipment.end() ? std::optional<int>(found - currentEquipment.begin()) : std::nullopt;
}

void EquipmentSlot::Put(int position, const Ref<Equipment>& piece, bool saveable) {
    currentEquipment[position] = piece;
    currentSaveableEquipment[position] = saveable ? piece : nullptr;
}

void EquipmentSlot::Clear(int position) {
    for (EquipmentList* positions : {&currentEquipment, &currentSaveableEquipment}) {
        const auto cleared = positions->begin() + position;
        *cleared = nullptr;
        // Moves the gap to the end and keeps the order of the rest: [A, B, C] cleared at 0 becomes
        // [B, C, empty]. Without sorting, the gap stays where it is.
        if (autoSort)
            std::rotate(cleared, cleared + 1, positions->end());
    }
}

}
