/*
 * Keeps amounts of currency in the engine's store and shows them on bars. On creation the manager
 * indexes its authored entries by data id; later calls look an entry up there, work out the new
 * amount, store it, and then update the bar directly or through the entry's animator. Amounts are
 * read back from the store and not cached here, so the bar is display only.
 */
#include "economy/casual/consumables/ConsumablesManager.h"

#include "economy/casual/consumables/ConsumableBar.h"
#include "economy/consumables/ConsumableRecords.h"
#include "engine/storage/Store.h"
#include "presentation/kui/UIElementsGroup.h"

namespace KCasualGameKit {

ENGINE_DESCRIBE(Consumable) {
    ENGINE_FIELD(Data);
    ENGINE_FIELD(Bar);
    ENGINE_FIELD(DefaultIncreaseAnimationData);
    ENGINE_FIELD(AnimationUnitsPool);
    ENGINE_FIELD(ReusePreviousUnits);
    ENGINE_FIELD(OutOfUnitsUIEGOverride);
}

float Consumable::Units() const {
    return Engine::Store::GetFloat(StorageKey(), Data->StartingValue);
}

void Consumable::SetUnits(float units) {
    // Spent or earned, as the game's own currencies are: it goes to the disk at once.
    if (Engine::Store::GetFloat(StorageKey(), std::numeric_limits<float>::quiet_NaN()) != units)
        Engine::Store::SaveNow();
    Engine::Store::SetFloat(StorageKey(), units);
}

// An id of gems gives CONSUMABLE_gems_UNITS. Changing an id leaves the saved amount behind under
// the old key, and the consumable begins again at its starting value.
std::string Consumable::StorageKey() const {
    return fmt::format("CONSUMABLE_{}_UNITS", Data->ID);
}

ENGINE_DESCRIBE(ConsumablesManager) {
    ENGINE_FIELD(consumables);
    ENGINE_FIELD(defaultOutOfUnitsUIEG);
}

void ConsumablesManager::OnCreated() {
    if (!ClaimInstance(this))
        return;

    for (Consumable& consumable : consumables) {
        // Data is tested before its id is read, and emplace refuses an id that is already present,
        // so the first of two duplicates wins. The index points into the consumables vector, which
        // must not be resized or reordered after this.
        if (!consumable.Data || !consumable.Bar || !consumablesDict.emplace(consumable.Data->ID, &consumable).second) {
            Engine::Log::Error("Every consumable needs a bar, and data with an id of its own.", this);
            continue;
        }
        consumable.AnimationUnitsPool.Initialize();
        consumable.Animator.Initialize(this);
        consumable.Bar->SetAmount(consumable.Units());
    }
}

void ConsumablesManager::AddUnits(std::string_view consumableID, float units,
                                  const ConsumableIncreaseAnimationData* animation, bool disableAnimation,
                                  bool hidden) {
    Consumable* consumable = Find(consumableID);
    if (!consumable)
        return;

    float total = consumable->Units() + units;
    // With 90 held, 20 added and a cap of 100, the total of 110 is 10 too many: units drops to 10
    // and the total to 100, so the animation shows only what was really gained.
    if (const ConsumableData& data = *consumable->Data; data.IsCapped && total > data.MaximumAmount) {
        units -= total - data.MaximumAmount;
        total = data.MaximumAmount;
    }
    consumable->SetUnits(total);

    if (hidden)
        return;
    // The new total is stored by now, so the animation affects the display alone.
    if (disableAnimation)
        consumable->Bar->SetAmount(total);
    else
        consumable->Animator.PlayIncrease(animation ? *animation : consumable->DefaultIncreaseAnimationData,
                                          *consumable, units, consumable->ReusePreviousUnits);
}

bool ConsumablesManager::DeductUnits(std::string_view consumableID, float units, bool displayOutOfUnitsUIEG,
                                     bool hidden) {
    const Consumable* consumable = Find(consumableID);
    if (!consumable)
        return false;

    // Spending exactly what is held leaves 0 and succeeds; taking 60 from 50 gives -10 and stores
    // nothing.
    if (const float rest = consumable->Units() - units; rest >= 0) {
        SetConsumableUnits(consumableID, rest, hidden);
        return true;
    }

    const auto& popup = consumable->OutOfUnitsUIEGOverride ? consumable->OutOfUnitsUIEGOverride : defaultOutOfUnitsUIEG;
    if (displayOutOfUnitsUIEG && popup)
        popup->ChangeVisibility(true);
    return false;
}

void ConsumablesManager::SetConsumableUnits(std::string_view consumableID, float units, bool hidden) {
    Consumable* consumable = Find(consumableID);
    if (!consumable)
        return;

    consumable->SetUnits(units);
    if (!hidden)
        consumable->Bar->SetAmount(units);
}

float ConsumablesManager::GetConsumableUnits(std::string_view consumableID) const {
    const Consumable* consumable = Find(consumableID);
    return consumable ? consumable->Units() : -1;
}

Consumable* ConsumablesManager::Find(std::string_view consumableID) const {
    if (const auto found = consumablesDict.find(consumableID); found != consumablesDict.end())
        return found->second;
    Engine::Log::Error(fmt::format("There's no consumable with the given id ({})", consumableID), this);
    return nullptr;
}

}
