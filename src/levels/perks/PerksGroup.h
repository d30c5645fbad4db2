#pragma once

#include "core/utilities/NumberRelation.h"
#include "levels/perks/Perk.h"

namespace PavroKit::Roguelike {

/// Makes offers from a set of perks, applies the chosen ones, and remembers both across launches. It works once
/// `PerksHandler` has initialized it.
///
/// An offer, once drawn, is never drawn again in another way: which offers have been concluded is progress that a
/// stretch of play puts back (see `Engine::Store::BeginStretch`), while the offers themselves are kept, so that a wave
/// played again after a relaunch meets the offers that it made before, in turn, as they were.
class PerksGroup : public DataAsset, public IResettable {
    ENGINE_TYPE(PerksGroup, DataAsset);

public:
    /// Also puts the stored perks back into effect.
    void Initialize();

    /// An offer of the same size that is still open comes again while all its perks can be offered, whatever is
    /// excluded. `forceNewOffer` passes over only the one that an earlier launch left open, or that a wave played again
    /// comes to. One that a wave played again comes to and can no longer offer is drawn again in its place, and is
    /// not counted as another.
    bool GetOffer(int count, PerkList& emptyListToFill, PerkSpan excludedPerks = {}, bool mustHaveAllPerks = false,
                  bool forceNewOffer = false);
    /// Adds other perks to the end of the open offer, and gives just those. They are stored beside it, and the open
    /// offer that a relaunch brings back is expanded with them again while they can all still be offered.
    bool ExpandActiveOffer(int extraPerksCount, PerkList& emptyListToFill, PerkSpan excludedPerks = {},
                           bool mustHaveAllPerks = false);
    void ConcludeOffer(int selectedPerkIndex);
    /// The extra perks of the open offer have been turned over, for good: they stay so whenever the offer comes again.
    void KeepExpansionRevealed();
    bool IsExpansionRevealed() const;

    void ApplyPerk(Ref<Perk> perk);
    virtual bool ContainsPerk(const Ref<Perk>& perk) const = 0;
    void SceneLoaded();
    /// Ends the run. The open offer and the count of offers stay.
    void ResetSavedData() override;

    int TotalCreatedOffersCount() const { return totalCreatedOffersCount; }

    /// For every take, after the events below.
    Event<Ref<Perk>>& OnPerkApplied() { return onPerkApplied; }
    Event<Ref<Perk>>& OnPerkReapplied() { return onPerkReapplied; }
    /// For a first take, and for each perk that a launch restores.
    Event<Ref<Perk>>& OnPerkAppliedFirstTimeInSession() { return onPerkAppliedFirstTimeInSession; }
    /// For the first take of a run.
    Event<Ref<Perk>>& OnPerkAppliedFirstTimeEver() { return onPerkAppliedFirstTimeEver; }

protected:
    /// Replaces `activePerksOffer` and appends it to the list; a failure leaves it empty.
    virtual bool CreateOffer(int count, PerkList& emptyListToFill, PerkSpan excludedPerks, bool mustHaveAllPerks) = 0;
    /// The time to register the group's perks.
    virtual void OnInitialize() {}
    virtual void OnConcludeOffer(int /*selectedPerkIndex*/) {}
    virtual void OnPerkApplyFirstTime(const Ref<Perk>&) {}
    virtual void OnPerkApply(const Ref<Perk>&) {}

    /// False, with an error, when its id is taken.
    bool RegisterPerk(const Ref<Perk>& perk);
    Ref<Perk> FindPerk(const std::string& perkID) const;

    PerkList activePerksOffer;

private:
    void LoadAndApplySavedPerks();
    /// Makes the first offer that has not been concluded the active one, if it has that size.
    bool RestoreSavedOffer(int count);
    bool CanReuseActiveOffer() const;
    /// Appends the stored expansion to the list and to the open offer, if it fits them.
    bool RestoreSavedExpansion(int extraPerksCount, PerkList& emptyListToFill, PerkSpan excludedPerks);
    void KeepNewOffer();
    /// Stores the active offer as the offer of that number, which it replaces.
    void KeepOfferInPlaceOf(int number);
    /// Whether that offer, not yet concluded, is kept under its number for a wave played again.
    bool IsKeptBeforeLatest(int number) const;
    int ConcludedOffersCount() const;
    bool IsRevealed(int offerNumber) const;
    /// The key of a part of the offer of that number ("_PERKS", "_EXTRA_PERKS", "_REVEALED").
    std::string OfferKey(int number, std::string_view part) const;
    /// Of the offers up to that number, which no relaunch can bring back any more.
    void ForgetOffersUpTo(int number) const;
    void SaveIDs(std::string_view key, PerkSpan perks);
    void LogError(std::string_view message) const;

    std::string id;
    Event<Ref<Perk>> onPerkApplied;
    Event<Ref<Perk>> onPerkReapplied;
    Event<Ref<Perk>> onPerkAppliedFirstTimeInSession;
    Event<Ref<Perk>> onPerkAppliedFirstTimeEver;

    bool isInitialized = false;
    /// Of the active offer, counting from 1 in the order in which they were drawn.
    int activeOfferNumber = 0;
    /// In the order of their first takes.
    PerkList appliedPerks;
    std::unordered_map<std::string, Ref<Perk>> perksById;
    int totalCreatedOffersCount = 0;

    std::string savedOfferPerksCountSaveKey;
    std::string savedOfferPerksSaveKey;
    std::string appliedPerksSaveKey;
    std::string totalOffersCountSaveKey;
    /// The offers up to this number have been concluded, or passed over for a newer one.
    std::string concludedOffersCountSaveKey;

    // Kept between calls for their memory.
    PerkList expansionExclusions;
    std::string joinedIDs;
    std::vector<std::string> savedIDs;
};

/// Compares the number of offers that a group has ever made.
class CreatedOffersCountCondition final : public Condition {
    ENGINE_TYPE(CreatedOffersCountCondition, Condition);

    bool PerformCheck() override;

    Ref<PerksGroup> group;
    NumberRelation relation = NumberRelation::Equal;
    int targetCount = 0;
};

/// The same for the sum over several groups.
class CombinedCreatedOffersCountCondition final : public Condition {
    ENGINE_TYPE(CombinedCreatedOffersCountCondition, Condition);

    bool PerformCheck() override;

    std::vector<Ref<PerksGroup>> groups;
    NumberRelation relation = NumberRelation::Equal;
    int targetCount = 0;
};

}
