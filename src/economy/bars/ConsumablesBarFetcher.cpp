/*
 * Keeps track of which bar each consumable is shown on and who is using it. `Fetch` opens a loan
 * for the first controller and adds later ones to it; `Abandon` takes them off, and with the last
 * one the loan closes. The static methods share one `State`, which visible bars enter through the
 * signals and the pool through `FillPool`. Until a pool is found, only visible bars can be lent.
 * `BarFetcherObject` makes the same calls from a scene, bound to its own enabling and disabling.
 */
#include "economy/bars/ConsumablesBarFetcher.h"

#include "core/influences/IdSet.h"
#include "core/logging/PavroDebugger.h"
#include "economy/bars/ConsumableUIBar.h"
#include "economy/consumables/Consumable.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "presentation/kui/UIElement.h"

namespace PavroKit::Consumables {

namespace {

constexpr int superiorSortingOrder = 49;

struct Loan {
    /// None when there is no loan, also because the bar went with its scene.
    Ref<ConsumableUIBar> bar;
    IdSet controllers;
    bool shownByPool = false;
};

struct State {
    std::unordered_map<Ref<Consumable>, Ref<ConsumableUIBar>> visibleConsumableBars;
    std::unordered_map<Ref<Consumable>, Loan> consumablesFetchedBars;
    Ref<ConsumableBarFetcherPool> consumableBarFetcherPool;
};

State& Fetcher() {
    return Engine::Global<State>();
}

Ref<ConsumableUIBar> PoolBarOf(const Ref<Consumable>& consumable) {
    const auto& pool = Fetcher().consumableBarFetcherPool;
    return pool ? pool->TryGetBar(consumable) : nullptr;
}

Ref<Engine::Canvas> PoolCanvasOf(const Ref<Consumable>& consumable) {
    const auto bar = PoolBarOf(consumable);
    return bar ? bar->GetComponent<Engine::Canvas>() : nullptr;
}

Loan OpenLoan(const Ref<Consumable>& consumable) {
    // A bar that is on the screen anyway is lent as it is, with the flag off, so that `Abandon`
    // does not hide it.
    if (const auto visible = ConsumablesBarFetcher::TryGetVisibleBar(consumable))
        return {visible, {}, false};

    const auto pooled = PoolBarOf(consumable);
    if (pooled) {
        Fetcher().consumableBarFetcherPool->ShowBar(consumable);
        pooled->Owner()->SetAsLastSibling();
    }
    // With no bar in the pool this is a loan without a bar. `Fetch` adds no controller to it, so
    // `Abandon` returns early for it.
    return {pooled, {}, true};
}

}

void ConsumablesBarFetcher::FillPool() {
    // The result is stored even when it is none; the other methods check for that.
    if (const auto& pool = Fetcher().consumableBarFetcherPool = Engine::Scenes::Find<ConsumableBarFetcherPool>())
        pool->Initialize();
}

Ref<ConsumableUIBar> ConsumablesBarFetcher::Fetch(const Ref<Consumable>& consumable, std::string_view controller) {
    Loan& loan = Fetcher().consumablesFetchedBars[consumable];
    // Also true when the lent bar went with its scene. The whole loan is replaced then, along with
    // controllers left over from the old one, which would otherwise keep the new loan open.
    if (!loan.bar)
        loan = OpenLoan(consumable);
    if (!loan.bar) {
        PavroDebugger::Log("Consumable Bar Fetcher",
                           "Couldn't find a bar for the given consumable, make sure to add a bar in the pool.",
                           LogType::Info, consumable.Get());
        return nullptr;
    }

    loan.controllers.Insert(controller);
    return loan.bar;
}

void ConsumablesBarFetcher::Abandon(const Ref<Consumable>& consumable, std::string_view controller) {
    Loan& loan = Fetcher().consumablesFetchedBars[consumable];
    // Only the controller that empties the set gets past this. With `shop` and `reward` on one
    // loan, `shop` leaving changes nothing else, and `reward` leaving ends it; a controller that
    // never fetched is ignored.
    if (!loan.controllers.Erase(controller) || !loan.controllers.IsEmpty())
        return;

    loan.bar = nullptr;
    if (const auto& pool = Fetcher().consumableBarFetcherPool; pool && loan.shownByPool)
        pool->HideBar(consumable);
}

void ConsumablesBarFetcher::SignalBarVisible(const Ref<ConsumableUIBar>& bar) {
    if (const auto consumable = bar->Consumable())
        Fetcher().visibleConsumableBars[consumable] = bar;
}

void ConsumablesBarFetcher::SignalBarInvisible(const Ref<ConsumableUIBar>& bar) {
    // A bar without a consumable gives the null key, which `SignalBarVisible` never stores, so
    // nothing is erased.
    Fetcher().visibleConsumableBars.erase(bar->Consumable());
}

Ref<ConsumableUIBar> ConsumablesBarFetcher::TryGetVisibleBar(const Ref<Consumable>& consumable) {
    const auto& bars = Fetcher().visibleConsumableBars;
    const auto found = bars.find(consumable);
    return found != bars.end() ? found->second : nullptr;
}

void ConsumablesBarFetcher::MarkBarAsSuperior(const Ref<Consumable>& consumable) {
    if (const auto canvas = PoolCanvasOf(consumable)) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(superiorSortingOrder);
    }
}

void ConsumablesBarFetcher::RemoveBarSuperiority(const Ref<Consumable>& consumable) {
    if (const auto canvas = PoolCanvasOf(consumable))
        canvas->SetOverrideSorting(false);
}

ENGINE_DESCRIBE(ConsumableBarFetcherPool) {
    ENGINE_FIELD(barsPool);
    ENGINE_METHOD(ShowBar);
    ENGINE_METHOD(HideBar);
}

void ConsumableBarFetcherPool::Initialize() {
    for (const auto& bar : barsPool) {
        if (!bar || !bar->Consumable()) {
            Engine::Log::Error(fmt::format("The bar pool {} lists a bar without a consumable.", Name()), this);
            continue;
        }
        consumableBars.try_emplace(bar->Consumable(), bar);
        // Uses `bar` and not the map's entry, so a second bar of the same consumable is hidden
        // too, although it can never be looked up.
        if (const auto element = bar->GetComponent<KUI::UIElement>())
            element->ChangeVisibilityImmediate(false);
    }
}

Ref<ConsumableUIBar> ConsumableBarFetcherPool::TryGetBar(const Ref<Consumable>& consumable) const {
    const auto found = consumableBars.find(consumable);
    return found != consumableBars.end() ? found->second : nullptr;
}

void ConsumableBarFetcherPool::SetBarVisible(const Ref<Consumable>& consumable, bool visible) const {
    if (const auto bar = TryGetBar(consumable))
        if (const auto element = bar->GetComponent<KUI::UIElement>())
            element->ChangeVisibility(visible);
}

ENGINE_DESCRIBE(BarFetcherObject) {
    ENGINE_FIELD(consumablesToFetch);
    ENGINE_FIELD(fetcherId);
    ENGINE_FIELD(fetchOnEnable);
    ENGINE_FIELD(abandonOnDisable);
    ENGINE_METHOD(Fetch);
    ENGINE_METHOD(Abandon);
}

void BarFetcherObject::Fetch() {
    for (const auto& consumable : consumablesToFetch)
        ConsumablesBarFetcher::Fetch(consumable, id);
}

void BarFetcherObject::Abandon() {
    for (const auto& consumable : consumablesToFetch)
        ConsumablesBarFetcher::Abandon(consumable, id);
}

void BarFetcherObject::OnCreated() {
    // Settled once, because `Abandon` must name the same controller as `Fetch` did.
    id = fetcherId.empty() ? Name() : fetcherId;
}

void BarFetcherObject::OnEnabled() {
    if (fetchOnEnable)
        Fetch();
}

void BarFetcherObject::OnDisabled() {
    if (abandonOnDisable)
        Abandon();
}

}
