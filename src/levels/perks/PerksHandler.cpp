#include "levels/perks/PerksHandler.h"

#include "core/logging/PavroDebugger.h"
#include "core/routines/GeneralCoroutinePlayer.h"
#include "core/routines/Yielders.h"
#include "core/settings/PavroSettings.h"
#include "engine/scene/Scenes.h"

#include <deque>

namespace PavroKit::Roguelike {

namespace {

struct OfferRequestData {
    Ref<PerksGroup> perksGroup;
    int count = 0;
    PerkList excludedPerks;
    bool mustHaveAllPerks = false;
    bool forceNewOffer = false;
    Callback<Ref<Perk>> onConcluded;
};

struct State {
    /// None while the service is off.
    Ref<PerksHandlerSettings> settings;
    bool initializedGroups = false;
    PerkList appliedPerks;

    /// An offer is displayed for as long as this is set.
    Ref<PerksGroup> displayedOfferPerksGroup;
    PerkList displayedOfferPerks;
    Callback<Ref<Perk>> onOfferConcluded;
    std::deque<OfferRequestData> queuedOfferRequests;

    Event<const PerkList&, Ref<PerksGroup>> onOfferDisplayOrder;
    Event<Ref<Perk>> onPerkApplied;
    Event<Ref<Perk>> onPerkReapplied;
    Event<Ref<Perk>> onPerkAppliedFirstTimeInSession;
    Event<Ref<Perk>> onPerkAppliedFirstTimeEver;
};

State& Handler() {
    return Engine::Global<State>();
}

void LogError(std::string_view message) {
    PavroDebugger::Log("Perks Handler", message, LogType::Error);
}

Ref<PerksGroup> GroupAt(int index) {
    const auto groups = PerksHandler::PerkGroups();
    const Ref<PerksGroup> group = index >= 0 && index < std::ssize(groups) ? groups[index] : nullptr;
    if (!group && Handler().settings)
        LogError(fmt::format("There is no perks group at index {}.", index));
    return group;
}

void RelayEventsOf(PerksGroup& group) {
    group.OnPerkApplied().Add([](const Ref<Perk>& perk) { Handler().onPerkApplied.Raise(perk); });
    group.OnPerkReapplied().Add([](const Ref<Perk>& perk) { Handler().onPerkReapplied.Raise(perk); });
    group.OnPerkAppliedFirstTimeEver().Add(
        [](const Ref<Perk>& perk) { Handler().onPerkAppliedFirstTimeEver.Raise(perk); });
    group.OnPerkAppliedFirstTimeInSession().Add([](const Ref<Perk>& perk) {
        Handler().appliedPerks.push_back(perk);
        Handler().onPerkAppliedFirstTimeInSession.Raise(perk);
    });
}

Routine ApplyPerksToNewPlayer() {
    // By then, the scene's player has been found.
    co_await SceneSettled();

    const bool isFirstScene = !std::exchange(Handler().initializedGroups, true);
    for (const Ref<PerksGroup>& group : PerksHandler::PerkGroups()) {
        if (group && isFirstScene) {
            RelayEventsOf(*group);
            group->Initialize();
        } else if (group) {
            group->SceneLoaded();
        }
    }
}

void OnSceneLoaded(const Engine::SceneInfo&, Engine::LoadMode mode) {
    if (mode == Engine::LoadMode::Additive)
        return;

    // The screen that would have concluded them has gone.
    State& handler = Handler();
    handler.displayedOfferPerksGroup = nullptr;
    handler.displayedOfferPerks.clear();
    handler.onOfferConcluded = nullptr;
    handler.queuedOfferRequests.clear();

    GeneralCoroutinePlayer::StartCoroutine(ApplyPerksToNewPlayer());
}

void DisplayNextQueuedOffer() {
    State& handler = Handler();
    while (!handler.displayedOfferPerksGroup && !handler.queuedOfferRequests.empty()) {
        const OfferRequestData request = std::move(handler.queuedOfferRequests.front());
        handler.queuedOfferRequests.pop_front();
        if (!PerksHandler::DisplayOffer(request.perksGroup, request.count, request.excludedPerks,
                                        request.mustHaveAllPerks, request.forceNewOffer, request.onConcluded))
            request.onConcluded(nullptr);
    }
}

}

ENGINE_DESCRIBE(PerksHandlerSettings) {
    ENGINE_FIELD_AS("enabled", Enabled);
    ENGINE_FIELD_AS("perkGroups", PerkGroups);
}

void PerksHandler::Initialize() {
    const auto settings = PavroSettings::GetSettings<PerksHandlerSettings>();
    if (!settings || !settings->Enabled)
        return;

    Handler().settings = settings;
    Engine::Scenes::OnLoaded().Add(&OnSceneLoaded);
}

std::span<const Ref<PerksGroup>> PerksHandler::PerkGroups() {
    if (const auto& settings = Handler().settings)
        return settings->PerkGroups;
    return {};
}

const PerkList& PerksHandler::AppliedPerks() {
    return Handler().appliedPerks;
}

bool PerksHandler::GetOffer(const Ref<PerksGroup>& perksGroup, int count, PerkList& emptyListToFill,
                            PerkSpan excludedPerks, bool mustHaveAllPerks, bool forceNewOffer) {
    if (!perksGroup) {
        LogError("An offer needs a perks group.");
        return false;
    }
    return perksGroup->GetOffer(count, emptyListToFill, excludedPerks, mustHaveAllPerks, forceNewOffer);
}

bool PerksHandler::GetOffer(int perksGroupIndex, int count, PerkList& emptyListToFill, PerkSpan excludedPerks,
                            bool mustHaveAllPerks, bool forceNewOffer) {
    const Ref<PerksGroup> group = GroupAt(perksGroupIndex);
    return group && GetOffer(group, count, emptyListToFill, excludedPerks, mustHaveAllPerks, forceNewOffer);
}

bool PerksHandler::DisplayOffer(const Ref<PerksGroup>& perksGroup, int count, PerkSpan excludedPerks,
                                bool mustHaveAllPerks, bool forceNewOffer, Callback<Ref<Perk>> onConcluded) {
    State& handler = Handler();
    if (handler.displayedOfferPerksGroup) {
        handler.queuedOfferRequests.push_back({perksGroup, count, PerkList(excludedPerks.begin(), excludedPerks.end()),
                                               mustHaveAllPerks, forceNewOffer, std::move(onConcluded)});
        return true;
    }

    if (!GetOffer(perksGroup, count, handler.displayedOfferPerks, excludedPerks, mustHaveAllPerks, forceNewOffer))
        return false;
    handler.onOfferConcluded = std::move(onConcluded);
    handler.displayedOfferPerksGroup = perksGroup;
    handler.onOfferDisplayOrder.Raise(handler.displayedOfferPerks, perksGroup);
    return true;
}

bool PerksHandler::DisplayOffer(int perksGroupIndex, int count, PerkSpan excludedPerks, bool mustHaveAllPerks,
                                bool forceNewOffer, Callback<Ref<Perk>> onConcluded) {
    const Ref<PerksGroup> group = GroupAt(perksGroupIndex);
    return group && DisplayOffer(group, count, excludedPerks, mustHaveAllPerks, forceNewOffer, std::move(onConcluded));
}

bool PerksHandler::ExpandDisplayedOffer(int extraPerksCount, PerkList& emptyListToFill, PerkSpan excludedPerks,
                                        bool mustHaveAllPerks) {
    PerkList& displayed = Handler().displayedOfferPerks;
    if (displayed.empty()) {
        LogError("There is no displayed offer to expand.");
        return false;
    }

    if (!Handler().displayedOfferPerksGroup->ExpandActiveOffer(extraPerksCount, emptyListToFill, excludedPerks,
                                                               mustHaveAllPerks))
        return false;
    displayed.insert(displayed.end(), emptyListToFill.begin(), emptyListToFill.end());
    return true;
}

void PerksHandler::ConcludeOffer(int selectedPerkIndex) {
    State& handler = Handler();
    if (selectedPerkIndex < 0 || selectedPerkIndex >= std::ssize(handler.displayedOfferPerks))
        return LogError(fmt::format("There is no displayed perk at index {}.", selectedPerkIndex));

    // Even a requester that fails must not leave the offer displayed, with every later one waiting behind it.
    Engine::Guarded(nullptr, [&] {
        std::exchange(handler.onOfferConcluded, nullptr)(handler.displayedOfferPerks[selectedPerkIndex]);
    });
    handler.displayedOfferPerks.clear();
    handler.displayedOfferPerksGroup->ConcludeOffer(selectedPerkIndex);
    handler.displayedOfferPerksGroup = nullptr;
    DisplayNextQueuedOffer();
}

Ref<PerksGroup> PerksHandler::DisplayedOfferGroup() {
    return Handler().displayedOfferPerksGroup;
}

void PerksHandler::ResetSavedData() {
    for (const Ref<PerksGroup>& group : PerkGroups())
        if (group)
            group->ResetSavedData();
    Handler().appliedPerks.clear();
}

Event<const PerkList&, Ref<PerksGroup>>& PerksHandler::OnOfferDisplayOrder() {
    return Handler().onOfferDisplayOrder;
}

Event<Ref<Perk>>& PerksHandler::OnPerkApplied() {
    return Handler().onPerkApplied;
}

Event<Ref<Perk>>& PerksHandler::OnPerkReapplied() {
    return Handler().onPerkReapplied;
}

Event<Ref<Perk>>& PerksHandler::OnPerkAppliedFirstTimeInSession() {
    return Handler().onPerkAppliedFirstTimeInSession;
}

Event<Ref<Perk>>& PerksHandler::OnPerkAppliedFirstTimeEver() {
    return Handler().onPerkAppliedFirstTimeEver;
}

}
