/*
 * Queues rewards for the rewards screen and, unless told otherwise, credits and saves each one as
 * it is queued. The add methods check their preconditions, then merge into one of two queues held
 * in a global state. `ShowScreen` hands both queues to the screen and subscribes to its hiding,
 * which empties them, runs the caller's action and lifts the time freeze. `Initialize` must have
 * cloned the screen first, since the existence of that clone is what counts as enabled.
 */
#include "economy/rewards/ItemRewarder.h"

#include "audio/players/SFXPlayer.h"
#include "combat/actors/SceneReferences.h"
#include "combat/inventory/Inventory.h"
#include "core/influences/TimeScaler.h"
#include "core/logging/PavroDebugger.h"
#include "core/settings/PavroSettings.h"
#include "economy/rewards/RewardsScreen.h"
#include "engine/math/Random.h"
#include "engine/storage/Store.h"

namespace PavroKit::Consumables {

namespace {

using Storable = ItemRewarder::Storable;

// Setting and lifting the freeze must use this same name.
constexpr std::string_view timeScaleController = "ItemRewarder";

struct State {
    Ref<ItemRewarderSettings> settings;
    /// None while the rewarder is disabled.
    Ref<RewardsScreen> screen;
    // Holds at most one entry per consumable ID, and no entry without a consumable.
    std::vector<ConsumableChange> addedConsumableRewards;
    std::vector<Storable> addedStorableRewards;
    // Kept from `ShowScreen` until the screen hides; a later `ShowScreen` replaces it.
    Callback<> endAction;
    // Keyed by original ID, so that every instance of a storable finds the same list. The lists
    // kept here are neither empty nor hold a null entry.
    std::unordered_map<std::string, std::vector<Storable>> expandableStorableByStorable;
};

State& Rewarder() {
    return Engine::Global<State>();
}

void ReportError(std::string_view message) {
    PavroDebugger::Log("Consumable Rewarder", message, LogType::Error, Rewarder().settings.Get());
}

bool RequireEnabled() {
    if (!ItemRewarder::IsEnabled())
        ReportError("Consumable rewarder is not initialized properly.");
    return ItemRewarder::IsEnabled();
}

bool RequireInstance(const Storable& storable) {
    if (!storable->IsInstance())
        Engine::Log::Error(fmt::format("Storable with the ID ({}) is not an instance.", storable->OriginalID()),
                           storable.Get());
    return storable->IsInstance();
}

// Rewards that are only listed never touch the inventory, so they pass without a player.
bool RequireInventory(bool dontReward) {
    if (dontReward || SceneReferences::PlayerInventory())
        return true;
    ReportError("There is no player inventory to add storables to.");
    return false;
}

// One null entry rejects the whole list, because a later draw dereferences whichever entry it
// picks. When a storable is listed twice, the first list stays in force.
void IndexExpandableStorables() {
    State& state = Rewarder();
    for (const auto& [storable, expantionList] : state.settings->ExpandableStorables) {
        if (!storable || expantionList.empty() || !std::ranges::all_of(expantionList, &Storable::Get))
            ReportError("An expandable storable is incomplete.");
        else if (!state.expandableStorableByStorable.try_emplace(storable->OriginalID(), expantionList).second)
            ReportError(fmt::format("The expandable storable {} is listed twice.", storable->OriginalID()));
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as the reward may be an entry of the queue it changes.
void QueueConsumable(ConsumableChange reward, bool dontReward) {
    if (!reward.consumable)
        return ReportError("A reward has no consumable.");

    State& state = Rewarder();
    auto& queue = state.addedConsumableRewards;
    const auto queued = std::ranges::find(queue, reward.consumable->ID(),
                                          [](const ConsumableChange& entry) { return entry.consumable->ID(); });
    // With 50 queued and 30 more coming in, the single entry becomes 80.
    if (queued != queue.end())
        *queued = {reward.consumable, queued->changeAmount + reward.changeAmount};
    else
        queue.push_back(reward);

    // Before the credit, so that the bar keeps the old amount.
    if (state.settings->PlayConsumablesAnimation)
        state.screen->RequestConsumableBar(reward.consumable);
    // Credits the incoming amount and not the merged one: in the case of 50 and then 30, this call
    // adds 30, as the 50 was credited when it was queued.
    if (!dontReward) {
        reward.AddChange();
        Engine::Store::SaveNow();
    }
}

Storable CopyOf(const Storable& storable) {
    const Storable copy = storable->CreateInstance();
    copy->SetQuantity(storable->Quantity());
    return copy;
}

// Non-stackable items get an entry each, and the queue and the inventory share the instance. The
// first stackable of an ID becomes the queue's stack, so the inventory gets a copy. A later,
// different instance only adds its quantity to that stack and goes to the inventory itself.
void QueueOneStorable(const Storable& storable, bool dontReward) {
    auto& queue = Rewarder().addedStorableRewards;
    const auto queued = std::ranges::find(queue, storable->OriginalID(), &RPG::StorableScriptableObject::OriginalID);
    const Storable stack = storable->IsStackable() && queued != queue.end() ? *queued : nullptr;

    // The queue's stacks grow, so the inventory must never be given one of them.
    const bool isQueuedStack = storable->IsStackable() && (!stack || stack == storable);
    // The copy must be taken before the stack grows. If the queue's own stack of 3 is passed in
    // again, the copy keeps 3 while the stack goes to 6.
    const Storable credited = dontReward ? nullptr : isQueuedStack ? CopyOf(storable) : storable;

    if (stack)
        stack->SetQuantity(stack->Quantity() + storable->Quantity());
    else
        queue.push_back(storable);
    if (credited) {
        SceneReferences::PlayerInventory()->AddItem(credited);
        // What was drawn for it, too, is shown on the rewards screen.
        Engine::Store::SaveNow();
    }
}

// A quantity below 1 is dropped without an error. A storable with no expansion list is queued as
// it is.
void QueueStorable(const Storable& storable, bool dontReward) {
    const int quantity = storable->Quantity();
    if (quantity < 1)
        return;

    const auto& expansions = Rewarder().expandableStorableByStorable;
    const auto expansion = expansions.find(storable->OriginalID());
    if (expansion == expansions.end())
        return QueueOneStorable(storable, dontReward);

    const std::vector<Storable>& choices = expansion->second;
    // A chest with quantity 3 makes three separate draws, so the same entry can come up more than
    // once. Picks go straight to `QueueOneStorable`, so a pick that has an expansion list of its
    // own is not opened in turn.
    for (int i = 0; i < quantity; ++i) {
        const Storable pick = choices[Engine::Random::Index(choices.size())]->GetOrCreateInstance();
        pick->SetQuantity(1);
        QueueOneStorable(pick, dontReward);
    }
}

void EmptyQueue() {
    Rewarder().addedConsumableRewards.clear();
    Rewarder().addedStorableRewards.clear();
}

// Everything that belongs to the closing screen is undone before the action runs, because the
// action may queue new rewards and call `ShowScreen`. Emptying the queue or unsubscribing
// afterwards would discard those rewards or their hide handler.
void OnScreenHide() {
    State& state = Rewarder();
    state.screen->OnHide().Remove(&OnScreenHide);
    EmptyQueue();
    // The stored action is cleared before the old one is called, so an action set by a nested
    // `ShowScreen` survives.
    std::exchange(state.endAction, nullptr)();

    // The action may have opened the screen again, with the next rewards.
    if (state.settings->FreezeTimeScale && !state.screen->IsVisible())
        TimeScaler::RemoveTimeScaleControl(timeScaleController);
    if (state.settings->ClaimSFX.Clip())
        SFXPlayer::Play(state.settings->ClaimSFX);
}

}

// Each early return leaves the screen unset, which keeps the rewarder disabled. The clone has to
// outlive scene changes, as the global state refers to it from then on.
void ItemRewarder::Initialize() {
    State& state = Rewarder();
    state.settings = PavroSettings::GetSettings<ItemRewarderSettings>();
    if (!state.settings || !state.settings->Enabled)
        return;
    if (!state.settings->ScreenPrefab)
        return ReportError("There is no screen prefab assigned.");

    state.screen = Engine::Clone(state.settings->ScreenPrefab);
    state.screen->Owner()->KeepAcrossScenes();
    IndexExpandableStorables();
}

bool ItemRewarder::IsEnabled() {
    return static_cast<bool>(Rewarder().screen);
}

void ItemRewarder::AddConsumables(const std::vector<ConsumableChange>& rewards, bool dontReward) {
    if (!RequireEnabled())
        return;

    for (const ConsumableChange& reward : rewards)
        if (reward.changeAmount > 0)
            QueueConsumable(reward, dontReward);
}

void ItemRewarder::AddConsumable(const ConsumableChange& reward, bool dontReward) {
    if (RequireEnabled())
        QueueConsumable(reward, dontReward);
}

// The check runs per entry, so entries ahead of the first non-instance stay queued and credited.
void ItemRewarder::AddStorables(const std::vector<Storable>& storables, bool dontReward) {
    if (!RequireEnabled() || !RequireInventory(dontReward))
        return;

    for (const Storable& storable : storables) {
        if (!RequireInstance(storable))
            return;
        QueueStorable(storable, dontReward);
    }
}

void ItemRewarder::AddStorable(const Storable& storable, bool dontReward) {
    if (RequireEnabled() && RequireInstance(storable) && RequireInventory(dontReward))
        QueueStorable(storable, dontReward);
}

// The screen is filled before it is shown. It copies the consumable list, so its claim does not
// depend on the queue staying unchanged.
void ItemRewarder::ShowScreen(Callback<> onHideAction) {
    if (!RequireEnabled())
        return;

    State& state = Rewarder();
    state.endAction = std::move(onHideAction);
    // A screen that is shown again while it is open still closes once.
    state.screen->OnHide().Remove(&OnScreenHide);
    state.screen->OnHide().Add(&OnScreenHide);

    state.screen->Populate(state.addedConsumableRewards, state.addedStorableRewards);
    state.screen->Show();

    if (state.settings->FreezeTimeScale)
        TimeScaler::SetTimeScale(timeScaleController, 0);
    if (state.settings->ShowScreenSFX.Clip())
        SFXPlayer::Play(state.settings->ShowScreenSFX);
}

bool ItemRewarder::IsScreenVisible() {
    return IsEnabled() && Rewarder().screen->IsVisible();
}

// Refers to the live queue: it changes with each added reward and is empty after the claim, so
// copy it to keep it.
const std::vector<ConsumableChange>& ItemRewarder::AddedConsumableRewards() {
    return Rewarder().addedConsumableRewards;
}

const std::vector<Storable>& ItemRewarder::AddedStorablesRewards() {
    return Rewarder().addedStorableRewards;
}

// Drops only the list; amounts that were already credited stay with the player. While the screen
// is visible its bars are left alone, since its own hiding releases them.
void ItemRewarder::ClearAddedRewards() {
    EmptyQueue();
    // No claim will come to set the prepared bars going again.
    if (IsEnabled() && !IsScreenVisible())
        Rewarder().screen->ReleaseConsumableBars();
}

}

namespace PavroKit {

ENGINE_DESCRIBE(ItemRewarderSettings::ExpandableStorable) {
    ENGINE_FIELD(storable);
    ENGINE_FIELD(expantionList);
}

ENGINE_DESCRIBE(ItemRewarderSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(FreezeTimeScale);
    ENGINE_FIELD(ScreenPrefab);
    ENGINE_FIELD(PlayConsumablesAnimation);
    ENGINE_FIELD(ShowScreenSFX);
    ENGINE_FIELD(ClaimSFX);
    ENGINE_FIELD(ExpandableStorables);
}

}
