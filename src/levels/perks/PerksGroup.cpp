#include "levels/perks/PerksGroup.h"

#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/saving/StoredCounter.h"
#include "core/utilities/Extentions.h"
#include "engine/storage/Store.h"

namespace PavroKit::Roguelike {

namespace {

constexpr std::string_view logTag = "Perks Group";
constexpr char idSeparator = ',';

bool CompareCreatedOffers(std::span<const Ref<PerksGroup>> groups, NumberRelation relation, int targetCount) {
    int count = 0;
    for (const Ref<PerksGroup>& group : groups) {
        if (group)
            count += group->TotalCreatedOffersCount();
        else
            PavroDebugger::Log(logTag, "A condition on the count of offers is missing its group.", LogType::Error);
    }
    return KHelper::IsNumberRelationValid(static_cast<float>(count), static_cast<float>(targetCount), relation);
}

}

ENGINE_DESCRIBE(PerksGroup) {
    ENGINE_FIELD(id);
    ENGINE_FIELD(onPerkApplied);
    ENGINE_FIELD(onPerkReapplied);
    ENGINE_FIELD(onPerkAppliedFirstTimeInSession);
    ENGINE_FIELD(onPerkAppliedFirstTimeEver);
    ENGINE_METHOD(ResetSavedData);
}

void PerksGroup::Initialize() {
    if (id.empty())
        LogError("The perks group must have an ID.");

    savedOfferPerksCountSaveKey = id + "_SAVED_OFFER_PERKS_COUNT";
    savedOfferPerksSaveKey = id + "_SAVED_OFFER_PERKS";
    savedOfferExtraPerksSaveKey = id + "_SAVED_OFFER_EXTRA_PERKS";
    appliedPerksSaveKey = id + "_APPLIED_PERKS";
    totalOffersCountSaveKey = id + "_TOTAL_OFFERS_COUNT";
    // An offer made during a wave that is played again comes again, rather than another drawn in its place.
    Engine::Store::KeepThroughStretches(id + "_SAVED_OFFER");
    Engine::Store::KeepThroughStretches(totalOffersCountSaveKey);
    isInitialized = true;

    OnInitialize();
    LoadAndApplySavedPerks();
}

bool PerksGroup::RegisterPerk(const Ref<Perk>& perk) {
    const bool isNew = perksById.emplace(perk->ID(), perk).second;
    if (!isNew)
        LogError(fmt::format("The perk ID \"{}\" is listed more than once. Only the first is used.", perk->ID()));
    return isNew;
}

Ref<Perk> PerksGroup::FindPerk(const std::string& perkID) const {
    const auto found = perksById.find(perkID);
    return found != perksById.end() ? found->second : nullptr;
}

void PerksGroup::LoadAndApplySavedPerks() {
    totalCreatedOffersCount = StoredCounter(PavroSaveSystem::LoadInt(totalOffersCountSaveKey));

    // Not the shared list: a listener may ask for an offer.
    std::vector<std::string> appliedIDs;
    StringExtentions::SplitNonAlloc(PavroSaveSystem::LoadString(appliedPerksSaveKey), idSeparator, appliedIDs);
    std::erase(appliedIDs, "");
    for (const std::string& perkID : appliedIDs) {
        if (const Ref<Perk> perk = FindPerk(perkID)) {
            perk->PhantomApply();
            appliedPerks.push_back(perk);
            onPerkAppliedFirstTimeInSession.Raise(perk);
        }
    }
}

bool PerksGroup::GetOffer(int count, PerkList& emptyListToFill, PerkSpan excludedPerks, bool mustHaveAllPerks,
                          bool forceNewOffer) {
    if (!isInitialized) {
        LogError(
            "Group isn't initialized. Can't get an offer. Please add the group to the \"Perks Handler\" settings.");
        return false;
    }

    bool hasOpenOffer = std::ssize(activePerksOffer) == count;
    if (!hasOpenOffer && !forceNewOffer && !std::exchange(savedOfferChecked, true))
        hasOpenOffer = RestoreSavedOffer(count);
    if (hasOpenOffer && CanReuseActiveOffer()) {
        emptyListToFill.insert(emptyListToFill.end(), activePerksOffer.begin(), activePerksOffer.end());
        return true;
    }

    if (!CreateOffer(count, emptyListToFill, excludedPerks, mustHaveAllPerks))
        return false;
    PavroSaveSystem::DeleteKey(savedOfferExtraPerksSaveKey);
    PavroSaveSystem::SaveInt(savedOfferPerksCountSaveKey, static_cast<int>(activePerksOffer.size()));
    SaveIDs(savedOfferPerksSaveKey, activePerksOffer);
    PavroSaveSystem::SaveInt(totalOffersCountSaveKey, ++totalCreatedOffersCount);
    return true;
}

bool PerksGroup::RestoreSavedOffer(int count) {
    if (PavroSaveSystem::LoadInt(savedOfferPerksCountSaveKey) != count)
        return false;

    StringExtentions::SplitNonAlloc(PavroSaveSystem::LoadString(savedOfferPerksSaveKey), idSeparator, savedIDs);
    activePerksOffer.clear();
    for (const std::string& perkID : savedIDs)
        activePerksOffer.push_back(FindPerk(perkID));
    return true;
}

bool PerksGroup::CanReuseActiveOffer() const {
    return !activePerksOffer.empty() &&
           std::ranges::all_of(activePerksOffer, [](const Ref<Perk>& perk) { return perk && perk->CanBeOffered(); });
}

bool PerksGroup::ExpandActiveOffer(int extraPerksCount, PerkList& emptyListToFill, PerkSpan excludedPerks,
                                   bool mustHaveAllPerks) {
    if (!isInitialized) {
        LogError(
            "Group isn't initialized. Can't expand offer. Please add the group to the \"Perks Handler\" settings.");
        return false;
    }
    if (activePerksOffer.empty()) {
        LogError("There is no displayed offer to expand.");
        return false;
    }

    if (RestoreSavedExpansion(extraPerksCount, emptyListToFill, excludedPerks))
        return true;

    // The draw replaces the active offer, so the main perks come back from the front of the exclusions.
    const std::size_t mainCount = activePerksOffer.size();
    expansionExclusions = activePerksOffer;
    expansionExclusions.insert(expansionExclusions.end(), excludedPerks.begin(), excludedPerks.end());
    const bool expanded = CreateOffer(extraPerksCount, emptyListToFill, expansionExclusions, mustHaveAllPerks);
    if (expanded)
        SaveIDs(savedOfferExtraPerksSaveKey, activePerksOffer);

    const PerkSpan mainPerks = PerkSpan(expansionExclusions).first(mainCount);
    activePerksOffer.insert(activePerksOffer.begin(), mainPerks.begin(), mainPerks.end());
    return expanded;
}

bool PerksGroup::RestoreSavedExpansion(int extraPerksCount, PerkList& emptyListToFill, PerkSpan excludedPerks) {
    if (!PavroSaveSystem::HasKey(savedOfferExtraPerksSaveKey))
        return false;

    StringExtentions::SplitNonAlloc(PavroSaveSystem::LoadString(savedOfferExtraPerksSaveKey), idSeparator, savedIDs);
    const std::size_t firstExtra = activePerksOffer.size();
    for (const std::string& perkID : savedIDs)
        activePerksOffer.push_back(FindPerk(perkID));

    const PerkSpan extras = PerkSpan(activePerksOffer).subspan(firstExtra);
    const auto fits = [&](const Ref<Perk>& perk) {
        return perk && perk->CanBeOffered() && !Contains(excludedPerks, perk) &&
               std::ranges::count(activePerksOffer, perk) == 1;
    };
    if (std::ssize(extras) != extraPerksCount || !std::ranges::all_of(extras, fits)) {
        activePerksOffer.resize(firstExtra);
        return false;
    }
    emptyListToFill.insert(emptyListToFill.end(), extras.begin(), extras.end());
    return true;
}

void PerksGroup::ConcludeOffer(int selectedPerkIndex) {
    if (selectedPerkIndex < 0 || selectedPerkIndex >= std::ssize(activePerksOffer))
        return LogError(fmt::format("The active offer has no perk at index {}.", selectedPerkIndex));

    ApplyPerk(activePerksOffer[selectedPerkIndex]);
    OnConcludeOffer(selectedPerkIndex);
    activePerksOffer.clear();
    DeleteSavedOffer();
}

void PerksGroup::ApplyPerk(Ref<Perk> perk) {
    const bool isFirstTake = !perk->IsApplied() && !Contains(appliedPerks, perk);
    perk->Apply();

    if (isFirstTake) {
        appliedPerks.push_back(perk);
        SaveIDs(appliedPerksSaveKey, appliedPerks);
        OnPerkApplyFirstTime(perk);
        onPerkAppliedFirstTimeEver.Raise(perk);
        onPerkAppliedFirstTimeInSession.Raise(perk);
    } else {
        onPerkReapplied.Raise(perk);
    }
    OnPerkApply(perk);
    onPerkApplied.Raise(perk);
}

void PerksGroup::SceneLoaded() {
    // By index, since a perk's effect may apply another perk.
    for (std::size_t i = 0; i < appliedPerks.size(); ++i)
        appliedPerks[i]->SceneLoaded();
}

void PerksGroup::ResetSavedData() {
    for (const Ref<Perk>& perk : std::exchange(appliedPerks, {}))
        perk->ResetSavedData();
    DeleteSavedOffer();
    PavroSaveSystem::DeleteKey(appliedPerksSaveKey);
}

void PerksGroup::DeleteSavedOffer() const {
    PavroSaveSystem::DeleteKey(savedOfferPerksCountSaveKey);
    PavroSaveSystem::DeleteKey(savedOfferPerksSaveKey);
    PavroSaveSystem::DeleteKey(savedOfferExtraPerksSaveKey);
}

void PerksGroup::SaveIDs(std::string_view key, PerkSpan perks) {
    joinedIDs.clear();
    for (const Ref<Perk>& perk : perks) {
        if (!joinedIDs.empty())
            joinedIDs += idSeparator;
        joinedIDs += perk->ID();
    }
    PavroSaveSystem::SaveString(key, joinedIDs);
}

void PerksGroup::LogError(std::string_view message) const {
    PavroDebugger::Log(logTag, message, LogType::Error, this);
}

ENGINE_DESCRIBE(CreatedOffersCountCondition) {
    type.Menu("Perks/Created Offers Count");
    ENGINE_FIELD(group);
    ENGINE_FIELD(relation);
    ENGINE_FIELD(targetCount);
}

bool CreatedOffersCountCondition::PerformCheck() {
    return CompareCreatedOffers({&group, 1}, relation, targetCount);
}

ENGINE_DESCRIBE(CombinedCreatedOffersCountCondition) {
    type.Menu("Perks/Combined Created Offers Count");
    ENGINE_FIELD(groups);
    ENGINE_FIELD(relation);
    ENGINE_FIELD(targetCount);
}

bool CombinedCreatedOffersCountCondition::PerformCheck() {
    return CompareCreatedOffers(groups, relation, targetCount);
}

}
