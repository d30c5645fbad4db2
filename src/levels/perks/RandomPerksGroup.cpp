#include "levels/perks/RandomPerksGroup.h"

#include "engine/math/Random.h"

namespace PavroKit::Roguelike {

namespace {

bool IsAvailable(const Ref<Perk>& perk, PerkSpan excludedPerks) {
    return perk && !Contains(excludedPerks, perk) && perk->CanBeOffered();
}

}

ENGINE_DESCRIBE(PerksSubGroup) {
    type.Menu("Pavro Kit/Roguelike/Perk Groups/Perks Sub-Group");
    ENGINE_FIELD(perks);
    ENGINE_FIELD(limitAppliedPerksCount);
    ENGINE_FIELD(maxAppliedPerks);
}

void PerksSubGroup::OnInitialize() {
    std::erase(perks, nullptr);
    for (const Ref<Perk>& perk : perks) {
        perk->Initialize();
        if (perk->IsApplied())
            appliedPerks.push_back(perk);
    }
}

void PerksSubGroup::RefreshAvailabilePerks(PerkSpan excludedPerks) {
    const bool isFull = limitAppliedPerksCount && AppliedPerksCount() >= maxAppliedPerks;
    availablePerks.clear();
    for (const Ref<Perk>& perk : isFull ? appliedPerks : perks)
        if (IsAvailable(perk, excludedPerks))
            availablePerks.push_back(perk);
}

void PerksSubGroup::PerkApplied(const Ref<Perk>& perk) {
    if (perk->AppliesCount() == 1)
        appliedPerks.push_back(perk);
}

ENGINE_DESCRIBE(RandomPerksGroup) {
    type.Menu("Pavro Kit/Roguelike/Perk Groups/Random Perks Group");
    ENGINE_FIELD(perks);
}

void RandomPerksGroup::OnInitialize() {
    for (const Ref<PerkBase>& entry : perks) {
        if (const auto perk = entry.As<Perk>())
            RegisterPerk(perk);
        else if (const auto subGroup = entry.As<PerksSubGroup>())
            for (const Ref<Perk>& member : subGroup->Perks())
                if (RegisterPerk(member))
                    subGroupByPerk.emplace(member, subGroup);
    }
}

bool RandomPerksGroup::CreateOffer(int count, PerkList& emptyListToFill, PerkSpan excludedPerks,
                                   bool mustHaveAllPerks) {
    activePerksOffer.clear();
    RefreshAvailablePerks(excludedPerks);
    while (std::ssize(activePerksOffer) < count && !availablePerks.empty()) {
        std::swap(availablePerks[Engine::Random::Index(availablePerks.size())], availablePerks.back());
        activePerksOffer.push_back(availablePerks.back());
        availablePerks.pop_back();
    }

    if (mustHaveAllPerks && std::ssize(activePerksOffer) < count)
        activePerksOffer.clear();
    emptyListToFill.insert(emptyListToFill.end(), activePerksOffer.begin(), activePerksOffer.end());
    return !activePerksOffer.empty();
}

void RandomPerksGroup::RefreshAvailablePerks(PerkSpan excludedPerks) {
    availablePerks.clear();
    for (const Ref<PerkBase>& entry : perks) {
        if (const auto subGroup = entry.As<PerksSubGroup>()) {
            subGroup->RefreshAvailabilePerks(excludedPerks);
            for (const Ref<Perk>& member : subGroup->AvailablePerks())
                AddCandidate(member);
        } else if (const auto perk = entry.As<Perk>(); IsAvailable(perk, excludedPerks)) {
            AddCandidate(perk);
        }
    }
}

void RandomPerksGroup::AddCandidate(const Ref<Perk>& perk) {
    // An entry that repeats an earlier one's id is never drawn.
    if (ContainsPerk(perk) && !Contains(availablePerks, perk))
        availablePerks.push_back(perk);
}

void RandomPerksGroup::OnPerkApply(const Ref<Perk>& perk) {
    if (const auto found = subGroupByPerk.find(perk); found != subGroupByPerk.end())
        found->second->PerkApplied(perk);
}

void RandomPerksGroup::ResetSavedData() {
    Base::ResetSavedData();
    for (const Ref<PerkBase>& entry : perks)
        if (const auto subGroup = entry.As<PerksSubGroup>())
            subGroup->ResetSavedData();
}

}
