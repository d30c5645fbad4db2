/*
 * Supplies a currency's names, icons and colours to the interface, and decides when a changed
 * amount is written to disk. Getters read a run-time copy of the authored presentation, except
 * GetDisplayName, which reads the authored list.
 */
#include "economy/consumables/Consumable.h"

#include "engine/graphics/Sprite.h"
#include "engine/storage/Store.h"

namespace PavroKit::Consumables {

namespace {

template <class T>
const T& EntryOrFirst(const std::vector<T>& list, int index, std::string_view what, const Consumable& owner) {
    // With 3 icons, index 5 or -1 gives icon 0. An empty list gives a static default value, so the
    // returned reference stays valid.
    if (!list.empty())
        return list[index >= 0 && index < std::ssize(list) ? index : 0];

    Engine::Log::Error(fmt::format("The consumable {} has no {}.", owner.ID(), what), &owner);
    static const T none;
    return none;
}

}

ENGINE_DESCRIBE(Consumable) {
    type.Menu("Pavro Kit/Consumables/Consumable");
    ENGINE_FIELD(displayNames);
    ENGINE_FIELD(icons);
    ENGINE_FIELD(lockedIcons);
    ENGINE_FIELD(colors);
    ENGINE_FIELD(description);
}

void Consumable::OnInitialized() {
    Base::OnInitialized();
    // The values follow the order of the fields in Presentation. Both icon lists have the same
    // type, so swapping them would still compile.
    presentation = {displayNames, description, icons, lockedIcons, colors};
}

void Consumable::OnSavedValue() {
    // A missing amount reads as NaN, which equals nothing. Saving the amount it holds changes nothing.
    const bool changes = Engine::Store::GetFloat(StorageKey(), std::numeric_limits<float>::quiet_NaN()) != Value();
    Base::OnSavedValue();
    // The old amount is compared before the base class handles the save, and the disk is written
    // after it.
    if (changes && !Engine::Store::InStretch())
        Engine::Store::SaveNow();
}

const std::string& Consumable::DisplayName() const {
    return EntryOrFirst(Shown().curDisplayNames, 0, "display name", *this);
}

const std::string& Consumable::GetDisplayName(int nameIndex) const {
    return EntryOrFirst(displayNames, nameIndex, "display name", *this);
}

Ref<Engine::Sprite> Consumable::GetIcon(int iconIndex) const {
    return EntryOrFirst(Icons(), iconIndex, "icon", *this);
}

Ref<Engine::Sprite> Consumable::GetLockedIcon(int iconIndex) const {
    return EntryOrFirst(LockedIcons(), iconIndex, "locked icon", *this);
}

Engine::Color Consumable::GetColor(int colorIndex) const {
    // Unlike the lists above, a wrong index does not fall back to the first entry: it is logged
    // and gives white.
    if (const auto& current = Shown().curColors; colorIndex >= 0 && colorIndex < std::ssize(current))
        return current[colorIndex];

    Engine::Log::Error(fmt::format("The consumable {} has no colour {}.", ID(), colorIndex), this);
    return Engine::Color::White;
}

}
