#pragma once

#include "core/settings/SettingsModule.h"
#include "levels/perks/PerksGroup.h"

namespace PavroKit::Roguelike {

/// The perks of the run. It puts them on the player of every scene, and displays one offer at a time.
class PerksHandler {
public:
    /// Start-up hook, before the first scene. The groups are ready at the end of the first frame.
    static void Initialize();

    /// Empty while the service is off; may hold empty entries.
    static std::span<const Ref<PerksGroup>> PerkGroups();
    /// Of all groups, in the order in which they were restored or first taken.
    static const PerkList& AppliedPerks();

    /// An offer that is not displayed; see `PerksGroup::GetOffer`.
    static bool GetOffer(const Ref<PerksGroup>& perksGroup, int count, PerkList& emptyListToFill,
                         PerkSpan excludedPerks = {}, bool mustHaveAllPerks = false, bool forceNewOffer = false);
    static bool GetOffer(int perksGroupIndex, int count, PerkList& emptyListToFill, PerkSpan excludedPerks = {},
                         bool mustHaveAllPerks = false, bool forceNewOffer = false);

    /// Displays an offer, now or after those before it. After true, `onConcluded` gets the chosen perk just before it
    /// is applied, or none when a queued request finds nothing to offer. Leaving the scene drops every request.
    static bool DisplayOffer(const Ref<PerksGroup>& perksGroup, int count, PerkSpan excludedPerks = {},
                             bool mustHaveAllPerks = false, bool forceNewOffer = false,
                             Callback<Ref<Perk>> onConcluded = nullptr);
    static bool DisplayOffer(int perksGroupIndex, int count, PerkSpan excludedPerks = {}, bool mustHaveAllPerks = false,
                             bool forceNewOffer = false, Callback<Ref<Perk>> onConcluded = nullptr);
    /// Adds perks to the end of the displayed offer. The caller shows them.
    static bool ExpandDisplayedOffer(int extraPerksCount, PerkList& emptyListToFill, PerkSpan excludedPerks = {},
                                     bool mustHaveAllPerks = false);
    static void ConcludeOffer(int selectedPerkIndex);
    /// The group whose offer is displayed; none while no offer is.
    static Ref<PerksGroup> DisplayedOfferGroup();

    /// Ends the run. The displayed offer and the queue stay.
    static void ResetSavedData();

    /// Asks a screen to show an offer and to conclude it. The list changes with the offer: copy it to keep it.
    static Event<const PerkList&, Ref<PerksGroup>>& OnOfferDisplayOrder();
    // The events of all groups.
    static Event<Ref<Perk>>& OnPerkApplied();
    static Event<Ref<Perk>>& OnPerkReapplied();
    static Event<Ref<Perk>>& OnPerkAppliedFirstTimeInSession();
    static Event<Ref<Perk>>& OnPerkAppliedFirstTimeEver();
};

class PerksHandlerSettings final : public SettingsModule {
    ENGINE_TYPE(PerksHandlerSettings, SettingsModule);

public:
    std::string_view Name() const override { return "Roguelike/Perks Handler"; }
    std::string_view Description() const override { return "Control perks"; }

    bool Enabled = false;
    /// A group that is not listed makes no offers.
    std::vector<Ref<PerksGroup>> PerkGroups;
};

}
