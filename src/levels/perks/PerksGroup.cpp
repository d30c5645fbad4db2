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

constexpr std::string_view perksPart = "_PERKS";
constexpr std::string_view extraPerksPart = "_EXTRA_PERKS";
constexpr std::string_view revealedPart = "_REVEALED";

std::string NumberedOfferKey(std::string_view groupID, int number, std::string_view part) {
    return fmt::format("{}_SAVED_OFFER_{}{}", groupID, number, part);
}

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
    appliedPerksSaveKey = id + "_APPLIED_PERKS";
    totalOffersCountSaveKey = id + "_TOTAL_OFFERS_COUNT";
    concludedOffersCountSaveKey = id + "_CONCLUDED_OFFERS_COUNT";
    // The offers made during a wave that is played again come again, rather than others drawn in their place; only
    // the count of those concluded goes back.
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
    // Always there from now on, so that a stretch that is put back never takes it away. A save from before it was kept
    // deleted each offer as it concluded.
    if (!PavroSaveSystem::HasKey(concludedOffersCountSaveKey))
        PavroSaveSystem::SaveInt(concludedOffersCountSaveKey,
                                 totalCreatedOffersCount - (PavroSaveSystem::HasKey(savedOfferPerksSaveKey) ? 1 : 0));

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
    if (!hasOpenOffer && !forceNewOffer)
        hasOpenOffer = RestoreSavedOffer(count);
    if (hasOpenOffer && CanReuseActiveOffer()) {
        emptyListToFill.insert(emptyListToFill.end(), activePerksOffer.begin(), activePerksOffer.end());
        return true;
    }

    // One that a wave played again comes to, but that can no longer be taken as it was (a perk of it taken to its
    // last by another choice), is drawn again in its place: those after it still come as they were.
    const int replacedNumber = hasOpenOffer && IsKeptBeforeLatest(activeOfferNumber) ? activeOfferNumber : 0;
    if (!CreateOffer(count, emptyListToFill, excludedPerks, mustHaveAllPerks))
        return false;
    if (replacedNumber > 0)
        KeepOfferInPlaceOf(replacedNumber);
    else
        KeepNewOffer();
    // Kept through a stretch, so a kill must not find it undrawn: the next launch would draw again.
    Engine::Store::SaveNow();
    return true;
}

bool PerksGroup::RestoreSavedOffer(int count) {
    // One that the last launch left open, or the next of those that a wave played again made before.
    const int number = ConcludedOffersCount() + 1;
    const std::string key = OfferKey(number, perksPart);
    if (number > totalCreatedOffersCount || !PavroSaveSystem::HasKey(key))
        return false;
    StringExtentions::SplitNonAlloc(PavroSaveSystem::LoadString(key), idSeparator, savedIDs);
    if (std::ssize(savedIDs) != count)
        return false;

    activePerksOffer.clear();
    for (const std::string& perkID : savedIDs)
        activePerksOffer.push_back(FindPerk(perkID));
    activeOfferNumber = number;
    return true;
}

void PerksGroup::KeepNewOffer() {
    const int previous = totalCreatedOffersCount;
    if (!Engine::Store::InStretch()) {
        ForgetOffersUpTo(previous);
    } else if (PavroSaveSystem::HasKey(savedOfferPerksSaveKey)) {
        // A relaunch may yet play the offer before again, so it goes under its number.
        for (const std::string_view part : {perksPart, extraPerksPart}) {
            if (const std::string latest = OfferKey(previous, part); PavroSaveSystem::HasKey(latest))
                PavroSaveSystem::SaveString(NumberedOfferKey(id, previous, part), PavroSaveSystem::LoadString(latest));
        }
        if (IsRevealed(previous))
            PavroSaveSystem::SaveInt(NumberedOfferKey(id, previous, revealedPart), 1);
        for (const std::string_view part : {perksPart, extraPerksPart, revealedPart})
            PavroSaveSystem::DeleteKey(OfferKey(previous, part));
    }

    activeOfferNumber = ++totalCreatedOffersCount;
    PavroSaveSystem::SaveInt(totalOffersCountSaveKey, totalCreatedOffersCount);
    // The offers before it are over, concluded or not.
    PavroSaveSystem::SaveInt(concludedOffersCountSaveKey, previous);
    PavroSaveSystem::SaveInt(savedOfferPerksCountSaveKey, static_cast<int>(activePerksOffer.size()));
    SaveIDs(savedOfferPerksSaveKey, activePerksOffer);
}

void PerksGroup::KeepOfferInPlaceOf(int number) {
    SaveIDs(OfferKey(number, perksPart), activePerksOffer);
    for (const std::string_view part : {extraPerksPart, revealedPart})
        PavroSaveSystem::DeleteKey(OfferKey(number, part));
    activeOfferNumber = number;
}

bool PerksGroup::IsKeptBeforeLatest(int number) const {
    return number > ConcludedOffersCount() && number < totalCreatedOffersCount &&
           PavroSaveSystem::HasKey(OfferKey(number, perksPart));
}

int PerksGroup::ConcludedOffersCount() const {
    return PavroSaveSystem::LoadInt(concludedOffersCountSaveKey);
}

std::string PerksGroup::OfferKey(int number, std::string_view part) const {
    // The latest under the keys that it has always had; those before it, which only a relaunch in the middle of a
    // wave brings back, by their numbers.
    if (number == totalCreatedOffersCount)
        return fmt::format("{}_SAVED_OFFER{}", id, part);
    return NumberedOfferKey(id, number, part);
}

void PerksGroup::ForgetOffersUpTo(int number) const {
    // Those still kept lie one after the other, below the latest.
    for (int offer = number; offer > 0 && PavroSaveSystem::HasKey(OfferKey(offer, perksPart)); --offer)
        for (const std::string_view part : {perksPart, extraPerksPart, revealedPart})
            PavroSaveSystem::DeleteKey(OfferKey(offer, part));
    if (number >= totalCreatedOffersCount)
        PavroSaveSystem::DeleteKey(savedOfferPerksCountSaveKey);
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
    if (expanded && PavroSaveSystem::HasKey(OfferKey(activeOfferNumber, perksPart))) {
        SaveIDs(OfferKey(activeOfferNumber, extraPerksPart), activePerksOffer);
        PavroSaveSystem::DeleteKey(OfferKey(activeOfferNumber, revealedPart));
        Engine::Store::SaveNow();
    }

    const PerkSpan mainPerks = PerkSpan(expansionExclusions).first(mainCount);
    activePerksOffer.insert(activePerksOffer.begin(), mainPerks.begin(), mainPerks.end());
    return expanded;
}

bool PerksGroup::RestoreSavedExpansion(int extraPerksCount, PerkList& emptyListToFill, PerkSpan excludedPerks) {
    const std::string key = OfferKey(activeOfferNumber, extraPerksPart);
    if (!PavroSaveSystem::HasKey(key))
        return false;

    StringExtentions::SplitNonAlloc(PavroSaveSystem::LoadString(key), idSeparator, savedIDs);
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
    // In the middle of a wave the offer stays, as the wave played again after a relaunch comes to it again.
    PavroSaveSystem::SaveInt(concludedOffersCountSaveKey, activeOfferNumber);
    if (!Engine::Store::InStretch())
        ForgetOffersUpTo(activeOfferNumber);
}

void PerksGroup::KeepExpansionRevealed() {
    if (!activePerksOffer.empty()) {
        PavroSaveSystem::SaveInt(OfferKey(activeOfferNumber, revealedPart), 1);
        Engine::Store::SaveNow();
    }
}

bool PerksGroup::IsExpansionRevealed() const {
    return !activePerksOffer.empty() && IsRevealed(activeOfferNumber);
}

bool PerksGroup::IsRevealed(int number) const {
    return PavroSaveSystem::LoadInt(OfferKey(number, revealedPart)) == 1;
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
    ForgetOffersUpTo(totalCreatedOffersCount);
    PavroSaveSystem::SaveInt(concludedOffersCountSaveKey, totalCreatedOffersCount);
    PavroSaveSystem::DeleteKey(appliedPerksSaveKey);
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
