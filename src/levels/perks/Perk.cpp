/*
 * Holds the state that perks share: the level, read from saved data in Load and raised by Apply,
 * the unlocked flag, and the count of those who asked for icons. Initialization runs once and ends
 * in Load, so the level is known before an offer or an effect asks for it. IdentifiablePerk adds
 * icons that are loaded on request and picked by that level.
 */
#include "levels/perks/Perk.h"

#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/saving/StoredCounter.h"
#include "engine/graphics/Sprite.h"
#include "presentation/skins/UISkin.h"

namespace PavroKit::Roguelike {

namespace {

constexpr std::string_view perkTag = "Perk";

}

ENGINE_DESCRIBE(PerkBase) {
    ENGINE_FIELD(id);
    ENGINE_METHOD(ResetSavedData);
}

void PerkBase::Initialize() {
    // The flag is set before OnInitialize runs, so a nested call returns at once.
    if (!std::exchange(isInitialized, true))
        OnInitialize();
}

ENGINE_DESCRIBE(Perk) {
    ENGINE_FIELD(unlockedByDefault);
    ENGINE_FIELD(canBeUnlockedConditions);
    ENGINE_FIELD(availabilityConditions);
    ENGINE_FIELD(unlimitedApplies);
    ENGINE_FIELD(maxAppliesCount);
    ENGINE_FIELD(skinPerLevel);
}

void Perk::OnInitialize() {
    if (ID().empty())
        PavroDebugger::Log(perkTag, "Perk ID can't be empty.", LogType::Error, this);
    Load();
}

void Perk::Load() {
    isUnlocked = unlockedByDefault || PavroSaveSystem::LoadInt("PERK_UNLOCKED_" + ID()) == 1;
    appliesCount = StoredCounter(PavroSaveSystem::LoadInt(AppliesSaveKey()));
    OnLoad();
}

bool Perk::CanBeOffered() {
    // With maxAppliesCount 3 the perk can be offered at levels 0, 1 and 2, but not at 3. The
    // conditions come last and are evaluated only if the cheaper checks pass.
    return isUnlocked && (unlimitedApplies || appliesCount < maxAppliesCount) && availabilityConditions.Evaluate();
}

bool Perk::CanBeUnlocked() {
    return isUnlocked || canBeUnlockedConditions.Evaluate();
}

void Perk::Apply() {
    // Raised before it is saved and before OnApplied, which reads the new level through
    // AppliesCount().
    PavroSaveSystem::SaveInt(AppliesSaveKey(), ++appliesCount);
    OnApplied();
}

void Perk::OnResetSavedData() {
    // Only the level goes back; the unlocked state and its key stay.
    appliesCount = 0;
    PavroSaveSystem::DeleteKey(AppliesSaveKey());
}

void Perk::LoadIcons() {
    ++iconRequesters;
    iconsLoaded = true;
}

void Perk::ReleaseIcons() {
    --iconRequesters;
    iconsLoaded = false;
}

void Perk::OnDestroyed() {
    if (iconsLoaded)
        ReleaseIcons();
}

void Perk::ReportUnloadedIcons(std::string_view logTag) const {
    if (!iconsLoaded)
        PavroDebugger::Log(logTag,
                           "Icons are not loaded, load them first by calling LoadIcons(). And make sure to release "
                           "them when you no longer need them by calling ReleaseIcons()",
                           LogType::Error);
}

void Perk::ReportEmptyList() const {
    PavroDebugger::Log(perkTag, "A per-level list that is read needs at least one entry.", LogType::Error, this);
}

ENGINE_DESCRIBE(IdentifiablePerk) {
    ENGINE_FIELD(displayNamePerLevel);
    ENGINE_FIELD(descriptionPerLevel);
    ENGINE_FIELD(iconPerLevel);
}

void IdentifiablePerk::OnInitialize() {
    Base::OnInitialize();
    // LoadIcons writes through begin(), which can't grow the vector, so it gets its full size
    // here.
    loadedIconPerLevel.resize(iconPerLevel.size());
}

void IdentifiablePerk::LoadIcons() {
    // Checked before the base raises the count, so a request made while another is open loads
    // nothing again.
    if (!HasIconRequesters())
        std::ranges::transform(iconPerLevel, loadedIconPerLevel.begin(), &PavroAsset<Engine::Sprite>::Load);
    Base::LoadIcons();
}

Ref<Engine::Sprite> IdentifiablePerk::GetLoadedOfferIcon() const {
    ReportUnloadedIcons(perkTag);
    // At level 1 with three icons, this picks index 1 and the applied icon index 0.
    return OfferEntry(loadedIconPerLevel);
}

Ref<Engine::Sprite> IdentifiablePerk::GetLoadedAppliedIcon() const {
    ReportUnloadedIcons(perkTag);
    return AppliedEntry(loadedIconPerLevel);
}

}
