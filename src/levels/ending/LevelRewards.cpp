/*
 * Measures what a run has brought as the difference between a consumable's present value and the
 * one saved when tracking began, and lists the gains in pooled slots. The tracker keeps each
 * `change` current through value events while it is enabled, and deletes the saved start values
 * when the level concludes. The list does not follow the changes itself: it reads them from the
 * tracker on each `Refresh`.
 */
#include "levels/ending/LevelRewards.h"

#include "core/saving/PavroSaveSystem.h"
#include "economy/consumables/Consumable.h"
#include "economy/slots/ItemSlot.h"
#include "engine/scene/Scenes.h"
#include "levels/progress/ProgressManager.h"

namespace PavroKit {

using Consumables::Consumable;

namespace {

std::string StartValueKey(const Consumable& consumable) {
    return consumable.ID() + "_LRT_START_VALUE";
}

}

ENGINE_DESCRIBE(LevelRewardsTracker) {
    ENGINE_FIELD(trackedConsumables);
}

void LevelRewardsTracker::OnCreated() {
    for (const Ref<Consumable>& consumable : trackedConsumables) {
        const std::string key = StartValueKey(*consumable);
        // A key that is already there belongs to a run still going on, so its value stays: with
        // 100 saved and 130 now, the change starts at 30.
        if (!PavroSaveSystem::HasKey(key))
            PavroSaveSystem::SaveFloat(key, consumable->Value());
        const float startValue = PavroSaveSystem::LoadFloat(key);
        consumableTrackers.push_back({consumable, startValue, consumable->Value() - startValue});
    }
}

void LevelRewardsTracker::OnEnabled() {
    // The callbacks hold references into this vector, so it must not grow or shrink while they are
    // subscribed.
    for (ConsumableTracker& tracker : consumableTrackers)
        tracker.consumable->OnValueChange().Add(
            this, [&tracker](float value) { tracker.change = value - tracker.startValue; });
    ProgressManager::OnLevelConcluded().Add(this, &LevelRewardsTracker::ResetSavedData);
}

void LevelRewardsTracker::OnDisabled() {
    for (const ConsumableTracker& tracker : consumableTrackers)
        tracker.consumable->OnValueChange().Remove(this);
    ProgressManager::OnLevelConcluded().Remove(this);
}

bool LevelRewardsTracker::GetConsumableChangeValue(const Ref<Consumable>& consumable, float& rewardValue) const {
    const auto tracker = std::ranges::find(consumableTrackers, consumable, &ConsumableTracker::consumable);
    const bool isTracked = tracker != consumableTrackers.end();
    rewardValue = isTracked ? tracker->change : 0;
    return isTracked;
}

void LevelRewardsTracker::ResetSavedData() {
    // Only the saved values go. The trackers keep their numbers for display, and the next
    // `OnCreated` saves new start values.
    for (const ConsumableTracker& tracker : consumableTrackers)
        PavroSaveSystem::DeleteKey(StartValueKey(*tracker.consumable));
}

ENGINE_DESCRIBE(LevelRewardsListUI) {
    ENGINE_FIELD(updateOnEnable);
    ENGINE_FIELD(slotsPool);
    ENGINE_METHOD(Refresh);
}

void LevelRewardsListUI::Initialize() {
    // `OnCreated` and `Refresh` both come through here, so a refresh that arrives first still
    // finds its pool and tracker.
    if (slotsPool.IsInitialized())
        return;
    tracker = Engine::Scenes::Find<LevelRewardsTracker>();
    slotsPool.Initialize();
}

void LevelRewardsListUI::OnEnabled() {
    if (updateOnEnable)
        Refresh();
}

void LevelRewardsListUI::Refresh() {
    Initialize();
    slotsPool.ReleaseUnits(slotsPool.GetAllTakenUnits());
    if (!tracker)
        return;
    for (const auto& tracked : tracker->ConsumableTrackers()) {
        // Leaves out what was spent or unchanged; written as a negation, it also leaves out a
        // change that is not a number.
        if (!(tracked.change > 0))
            continue;
        const Ref<ItemSlot> slot = slotsPool.RequestUnit(nullptr, false);
        slot->Populate(tracked.consumable, Math::RoundToInt(tracked.change), true);
        // Moving each slot to the end in turn gives the tracked order, whichever unit the pool
        // hands out.
        slot->Owner()->SetAsLastSibling();
        slot->Owner()->SetActive(true);
    }
}

}
