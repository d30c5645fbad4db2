#pragma once

#include "levels/perks/PerksGroup.h"

namespace PavroKit::Roguelike {

/// Perks that stand as one entry of a group, so that a run can be limited to a few of them.
class PerksSubGroup final : public PerkBase {
    ENGINE_TYPE(PerksSubGroup, PerkBase);

public:
    const PerkList& Perks() const { return perks; }
    /// As of the last refresh.
    const PerkList& AvailablePerks() const { return availablePerks; }
    const PerkList& AppliedPerks() const { return appliedPerks; }
    int AppliedPerksCount() const { return static_cast<int>(appliedPerks.size()); }

    /// At its limit, only the perks that have been taken already are available.
    void RefreshAvailabilePerks(PerkSpan excludedPerks);
    void PerkApplied(const Ref<Perk>& perk);

protected:
    void OnInitialize() override;
    void OnResetSavedData() override { appliedPerks.clear(); }

private:
    PerkList perks;
    bool limitAppliedPerksCount = false;
    int maxAppliedPerks = 5;

    PerkList availablePerks;
    PerkList appliedPerks;
};

/// Draws its offers with the same chance for every available perk, whether it is listed alone or in a sub-group.
class RandomPerksGroup final : public PerksGroup {
    ENGINE_TYPE(RandomPerksGroup, PerksGroup);

public:
    bool ContainsPerk(const Ref<Perk>& perk) const override { return perk && FindPerk(perk->ID()) == perk; }
    void ResetSavedData() override;

protected:
    bool CreateOffer(int count, PerkList& emptyListToFill, PerkSpan excludedPerks, bool mustHaveAllPerks) override;
    void OnInitialize() override;
    void OnPerkApply(const Ref<Perk>& perk) override;

private:
    void RefreshAvailablePerks(PerkSpan excludedPerks);
    void AddCandidate(const Ref<Perk>& perk);

    std::vector<Ref<PerkBase>> perks;

    /// What the current draw can still pick.
    PerkList availablePerks;
    std::unordered_map<Ref<Perk>, Ref<PerksSubGroup>> subGroupByPerk;
};

}
