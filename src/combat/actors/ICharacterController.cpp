/*
 * Pauses and resumes groups of playables by name, and keeps track of the exclusive action under
 * way. Categories are resolved by Initialize, then registered with AddControlCategory, and only
 * then can be toggled.
 */
#include "combat/actors/ICharacterController.h"

#include "core/utilities/KHelper.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(CharacterControlsCategory) {
    ENGINE_FIELD(Category);
    ENGINE_FIELD(PavroPlayableObjects);
}

void CharacterControlsCategory::Initialize() {
    controlPlayables.clear();
    // Empty entries, and objects in which no playable is found, are left out without a report.
    for (const Ref<Engine::Object>& object : PavroPlayableObjects)
        if (const auto playable = object ? KHelper::ExtractClass<IPavroPlayable>(object) : nullptr)
            controlPlayables.push_back(playable);
}

void ICharacterController::ToggleControlCategory(std::string_view controlCategory, bool on,
                                                 std::string_view togglerID) {
    const auto category = controlsCategories.find(controlCategory);
    if (category == controlsCategories.end())
        return;

    for (const Ref<IPavroPlayable>& playable : category->second)
        if (playable)
            on ? playable->Resume(togglerID) : playable->Pause(togglerID);
}

void ICharacterController::ToggleAllControlCategories(bool on, std::string_view togglerID) {
    for (const std::string& category : allCategories)
        ToggleControlCategory(category, on, togglerID);
}

bool ICharacterController::StartPerformingAction(int actionHash) {
    // Claims the slot and tests it in one step: a refused call leaves the flag false and records
    // nothing.
    if (!std::exchange(canPerformNewAction, false))
        return false;

    if (std::ranges::count(activeActionHashes, actionHash) == 0)
        activeActionHashes.push_back(actionHash);
    return true;
}

void ICharacterController::FinishPerformingAction(int actionHash) {
    std::erase(activeActionHashes, actionHash);
    // SetCanPerformNewAction can let a second action start beside the first. With 7 and 9 active,
    // finishing 7 keeps the slot closed and finishing 9 opens it.
    if (activeActionHashes.empty())
        canPerformNewAction = true;
}

bool ICharacterController::AddControlCategory(const CharacterControlsCategory& category) {
    // Copies the playables, so Initialize must have run before. If the name is taken, the first
    // group stays and the new one is dropped.
    const auto [entry, isNew] = controlsCategories.try_emplace(category.Category.Value(), category.ControlPlayables());
    if (isNew)
        allCategories.push_back(entry->first);
    return isNew;
}

}
