/*
 * Keeps the abilities of one character from equipping to destruction, and mirrors the saveable
 * ones in a text list. Initialize has to come first: it sets the host, declares the slots, then
 * loads the list or equips the defaults. Both ways go through Equip, and Unequip takes an instance
 * out of the lists and its slot before destroying it. saveSB holds the stored text: Equip appends
 * a record to it, while a removal rebuilds it from saveableEquippedAbilities.
 */
#include "combat/abilities/AbilitiesContainer.h"

#include "combat/abilities/CharacterAbilities.h"
#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"
#include "engine/text/Format.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(AbilitiesContainer) {
    ENGINE_FIELD(enableSaveAndLoad);
    ENGINE_FIELD(id);
    ENGINE_FIELD(resourcesPath);
    ENGINE_FIELD(slots);
    ENGINE_FIELD(defaultAbilities);
}

/// Walks a copy of the list, which the hooks and callbacks of an ability may change.
template <class Visit>
void AbilitiesContainer::ForEachEquipped(Visit visit) {
    // The copy may still hold an instance that an earlier visit has unequipped, hence the check
    // for destruction.
    for (const Ref<Ability>& instance : std::vector(equippedAbilities))
        if (instance && !instance->IsBeingDestroyed())
            std::invoke(visit, *instance);
}

void AbilitiesContainer::Initialize(const Ref<CharacterAbilities>& host, const Ref<PavroActor>& hostActor) {
    characterAbilities = host;
    actor = hostActor;
    if (std::exchange(isInitialized, true)) {
        ForEachEquipped([this](Ability& instance) {
            instance.InitializeInstance(characterAbilities, actor);
            instance.Activate();
        });
        return;
    }

    DeclareSlots();
    // Once a list is stored the defaults stay out, even if some of its records are skipped.
    if (enableSaveAndLoad && Load())
        return;
    for (const Ref<Ability>& ability : defaultAbilities)
        if (ability)
            Equip(ability, {}, true, true);
}

void AbilitiesContainer::DeclareSlots() {
    for (const PavroString& slot : slots)
        if (!abilityBySlot.try_emplace(slot.Value()).second)
            ReportError(fmt::format("The slot \"{}\" is declared twice.", slot.Value()));
}

void AbilitiesContainer::Tick() {
    // Tasks equip and unequip. One that has left is no longer active.
    tickSnapshot = equippedAbilities;
    for (const Ref<Ability>& instance : tickSnapshot)
        if (instance && instance->IsActive() && !instance->IsPaused())
            Engine::Guarded(instance.Get(), [&] { instance->Tick(); });
    // Emptied so that the snapshot holds no references to unequipped instances between ticks.
    tickSnapshot.clear();
}

Ref<Ability> AbilitiesContainer::Equip(const Ref<Ability>& ability, std::string_view slot, bool save, bool isFromLoad,
                                       const Callback<Ref<Ability>>& onBeforeActivate) {
    if (!ability || !characterAbilities) {
        ReportError(ability ? "Can't equip an ability before the container is initialized."
                            : "The ability to equip is missing.");
        return nullptr;
    }

    const Ref<Ability> instance = ability->GetOrCreateInstance();
    if (const auto declared = abilityBySlot.find(slot); !slot.empty() && declared != abilityBySlot.end()) {
        // Unequip empties the slot, so the new instance can only be entered after it. For a vacant
        // slot the call does nothing.
        Unequip(declared->second);
        declared->second = instance;
    }
    equippedAbilities.push_back(instance);

    // The order matters: Activate already steps the passive root, so the host, the equip hooks,
    // the caller's callback and the blackboard initializers all have to be done by then.
    instance->InitializeInstance(characterAbilities, actor);
    isFromLoad ? instance->EquippedAfterLoad() : instance->EquippedFirstTime();
    onBeforeActivate(instance);
    instance->ApplySystemObjectInitializers();
    instance->Activate();

    if (save && enableSaveAndLoad) {
        // The new instance is last in the list, so appending gives the same order as a rebuild.
        AppendRecord(*instance, slot);
        Save(false);
        saveableEquippedAbilities.push_back(instance);
    }
    return instance;
}

// Taken by value, because Equip passes the slot's own entry, which the loop below sets to null.
bool AbilitiesContainer::Unequip(Ref<Ability> ability) {
    if (!ability || std::ranges::find(equippedAbilities, ability) == equippedAbilities.end())
        return false;

    ability->Deactivate();
    ability->Unequipped();
    for (auto& [slot, occupant] : abilityBySlot)
        if (occupant == ability)
            occupant = nullptr;
    std::erase(equippedAbilities, ability);
    // Saved before the destruction, because a destroyed instance keeps its stored level while a
    // record still names it.
    if (std::erase(saveableEquippedAbilities, ability) > 0)
        Save(true);
    Engine::Destroy(ability);
    return true;
}

Ref<Ability> AbilitiesContainer::TryGetEquippedAbility(const Ref<Ability>& ability) const {
    for (const Ref<Ability>& instance : equippedAbilities)
        if (ability && instance && instance->OriginalID() == ability->OriginalID())
            return instance;
    return nullptr;
}

Ref<Ability> AbilitiesContainer::TryGetAbilityInSlot(std::string_view slot) const {
    const auto declared = abilityBySlot.find(slot);
    return declared == abilityBySlot.end() ? nullptr : declared->second;
}

// The view points at the key in the map. It is empty for an instance outside the slots, which
// AppendRecord then writes as "0".
std::string_view AbilitiesContainer::SlotOf(const Ref<Ability>& instance) const {
    for (const auto& [slot, occupant] : abilityBySlot)
        if (occupant == instance)
            return slot;
    return {};
}

void AbilitiesContainer::InitializeEquippedAbilities() {
    ForEachEquipped([this](Ability& instance) { instance.InitializeInstance(characterAbilities, actor); });
}

void AbilitiesContainer::ActivateEquippedAbilities() {
    ForEachEquipped(&Ability::Activate);
}

void AbilitiesContainer::DeactivateEquippedAbilities() {
    ForEachEquipped(&Ability::Deactivate);
}

void AbilitiesContainer::PauseEquippedAbilities() {
    ForEachEquipped(&Ability::Pause);
}

void AbilitiesContainer::ResumeEquippedAbilities() {
    ForEachEquipped(&Ability::Resume);
}

// The saved list is one record per instance, "Shield_1-A,": asset name, instance number, and slot or "0".

bool AbilitiesContainer::Load() {
    saveSB = PavroSaveSystem::LoadString(SaveKey());
    if (saveSB.empty())
        return false;
    // With a comma at the very end, the loop can step over a record and its comma without running
    // past the text.
    if (!saveSB.ends_with(','))
        saveSB += ',';

    // The records are views into this copy, since an Unequip during the loop rewrites saveSB. For
    // example, with "A_1-S,B_2-S," loading B pushes A out of slot S and saves an empty list, as B
    // is not saveable yet. The comparison after the loop notices this and saves "B_2-S,". A
    // skipped record stays in the text until a rebuild drops it.
    const std::string stored = saveSB;
    for (std::string_view rest = stored; !rest.empty();) {
        const std::string_view record = rest.substr(0, rest.find(','));
        rest.remove_prefix(record.size() + 1);
        if (!record.empty() && !LoadRecord(record))
            ReportError(fmt::format("Skipped the saved ability \"{}\", which is damaged or unknown.", record));
    }

    // A record that pushed another out of its slot has had the list saved while it was only partly loaded.
    if (saveSB != stored)
        Save(true);
    return true;
}

bool AbilitiesContainer::LoadRecord(std::string_view record) {
    // Searching from the end lets asset names contain underscores: "Fire_Ball_2-A" gives the name
    // "Fire_Ball", number 2 and slot "A". A slot name must therefore contain no underscore, dash
    // or comma. A missing underscore is npos, which is greater than the dash and so is refused
    // too.
    const std::size_t underscore = record.rfind('_');
    const std::size_t dash = record.rfind('-');
    if (dash == std::string_view::npos || underscore > dash)
        return false;

    const auto number = Engine::Format::ParseInt(record.substr(underscore + 1, dash - underscore - 1));
    const auto asset =
        Engine::Resources::Load<Ability>(fmt::format("{}/{}", resourcesPath, record.substr(0, underscore)));
    if (!number || *number < 0 || !asset)
        return false;

    // The stored number is reused so that the instance finds its own saved level. Equip is told
    // not to save, because the record is already in the text, so the instance joins the saveable
    // list here.
    if (const Ref<Ability> instance = Equip(asset->CreateInstance(*number), record.substr(dash + 1), false, true))
        saveableEquippedAbilities.push_back(instance);
    return true;
}

void AbilitiesContainer::Save(bool rebuildString) {
    if (rebuildString) {
        saveSB.clear();
        for (const Ref<Ability>& instance : saveableEquippedAbilities)
            AppendRecord(*instance, SlotOf(instance));
    }
    PavroSaveSystem::SaveString(SaveKey(), saveSB);
}

void AbilitiesContainer::AppendRecord(const Ability& instance, std::string_view slot) {
    fmt::format_to(std::back_inserter(saveSB), "{}_{}-{},", instance.OriginalAbility()->Name(),
                   instance.InstanceNumber(), slot.empty() ? "0" : slot);
}

void AbilitiesContainer::ReportError(std::string_view message) const {
    PavroDebugger::Log("Abilities Container", message, LogType::Error, characterAbilities.Get());
}

ENGINE_DESCRIBE(ExternalAbilitiesContainer) {
    type.Menu("Pavro Kit/Character Controls/Abilities/External Abilities Container");
    ENGINE_FIELD(container);
}

}
