/*
 * Checks costs against what the player owns, takes them and reports shortages. Both list checks go
 * through FindShortfall, which adds up the entries of one consumable and tests each sum with the
 * single-amount IsAffordable. When something is short, the popup receives the purchase callback;
 * otherwise the amounts are deducted. Settings and the popup live in one global state that
 * Initialize fills, so until it has run no popup appears and no bar prefab is found.
 */
#include "economy/consumables/ConsumableMerchant.h"

#include "core/settings/PavroSettings.h"
#include "economy/bars/ConsumableUIBar.h"
#include "economy/consumables/OutOfConsumablePopup.h"
#include "engine/content/Resources.h"

namespace PavroKit::Consumables {

namespace {

struct State {
    Ref<ConsumablesSettings> consumablesSettings;
    Ref<OutOfConsumablePopup> outOfConsumablesPopup;
};

// Shared by the list forms of Consume and IsAffordable. The popup gets the summed need of the
// short consumable rather than the amount of one entry. An entry without a consumable still makes
// the list unaffordable, but shows no popup because there is nothing to name.
bool AreAffordable(std::span<const ConsumableChange> changes, bool displayPopup, const Callback<>& onConsumed) {
    const std::optional<ConsumableChange> shortfall = ConsumableMerchant::FindShortfall(changes);
    if (shortfall && displayPopup && shortfall->consumable)
        ConsumableMerchant::DisplayOutOfConsumablesPopup(shortfall->consumable, shortfall->changeAmount, onConsumed);
    return !shortfall;
}

}

void ConsumableMerchant::Initialize() {
    State& state = Engine::Global<State>();
    state.consumablesSettings = PavroSettings::GetSettings<ConsumablesSettings>();
    if (!state.consumablesSettings || !state.consumablesSettings->OutOfConsumablesPopup)
        return;

    // The popup is cloned once and kept across scenes, as later calls reuse this one instance from
    // whichever scene is loaded.
    state.outOfConsumablesPopup = Engine::Clone(state.consumablesSettings->OutOfConsumablesPopup);
    state.outOfConsumablesPopup->Owner()->KeepAcrossScenes();
}

bool ConsumableMerchant::Consume(const Ref<Consumable>& consumable, float consumptionAmount, Callback<> onConsumed,
                                 bool displayUnAffordablePopup) {
    // A copy, since the callback may well replace or destroy the offer that the caller's reference lies in.
    const Ref<Consumable> charged = consumable;
    if (!IsAffordable(charged, consumptionAmount, displayUnAffordablePopup, onConsumed))
        return false;

    onConsumed();
    // The callback has already run here, so the result is what Deduct reports on the balance that
    // the callback left.
    return charged->Deduct(consumptionAmount);
}

bool ConsumableMerchant::Consume(const ConsumableChange& consumableChange, Callback<> onConsumed,
                                 bool displayUnAffordablePopup) {
    // Goes through the single-amount form, so the callback runs before the deduction, unlike in
    // the list form below.
    return Consume(consumableChange.consumable, consumableChange.changeAmount, std::move(onConsumed),
                   displayUnAffordablePopup);
}

bool ConsumableMerchant::Consume(std::span<const ConsumableChange> consumableChanges, Callback<> onConsumed,
                                 bool displayUnAffordablePopup) {
    if (consumableChanges.empty())
        return true;
    if (!AreAffordable(consumableChanges, displayUnAffordablePopup, onConsumed))
        return false;

    // Nothing is taken until the whole list has passed, so a shortage in a late entry leaves the
    // earlier consumables untouched.
    for (const ConsumableChange& change : consumableChanges)
        change.DeductChange();
    onConsumed();
    return true;
}

bool ConsumableMerchant::IsAffordable(const Ref<Consumable>& consumable, float consumptionAmount,
                                      bool displayUnAffordablePopup, Callback<> onConsumed) {
    if (!consumable)
        return false;
    // An exact balance is enough: 25 owned pays a cost of 25.
    if (consumable->Value() >= consumptionAmount)
        return true;

    if (displayUnAffordablePopup)
        DisplayOutOfConsumablesPopup(consumable, consumptionAmount, std::move(onConsumed));
    return false;
}

bool ConsumableMerchant::IsAffordable(std::span<const ConsumableChange> consumableChanges,
                                      bool displayUnAffordablePopup) {
    // No purchase follows a mere check, so the popup gets an empty callback.
    return AreAffordable(consumableChanges, displayUnAffordablePopup, nullptr);
}

std::optional<ConsumableChange> ConsumableMerchant::FindShortfall(std::span<const ConsumableChange> consumableChanges) {
    for (std::size_t i = 0; i < consumableChanges.size(); ++i) {
        const Ref<Consumable>& consumable = consumableChanges[i].consumable;
        // Sums this consumable's entries up to and including entry i. With 50 coins owned and a
        // list of 30 coins, 5 gems and 40 coins, the first coin entry passes at 30, but the last
        // reaches 70 and is returned with that amount, provided the gems are covered.
        float runningTotal = 0;
        for (const ConsumableChange& change : consumableChanges.first(i + 1))
            if (change.consumable == consumable)
                runningTotal += change.changeAmount;

        // Asks for no popup, which leaves showing one to the caller and keeps this search free of
        // side effects.
        if (!IsAffordable(consumable, runningTotal, false))
            return ConsumableChange{consumable, runningTotal};
    }
    return std::nullopt;
}

void ConsumableMerchant::DisplayOutOfConsumablesPopup(const Ref<Consumable>& consumable, float consumptionAmount,
                                                      Callback<> onConsumedAction) {
    if (const auto& popup = Engine::Global<State>().outOfConsumablesPopup)
        popup->Show(consumable, consumptionAmount, std::move(onConsumedAction));
}

Ref<Consumable> ConsumableMerchant::GetConsumableByName(std::string_view name) {
    // The name is the asset's path below the folder, so "Coins" loads "Consumables/Coins".
    return Engine::Resources::Load<Consumable>(fmt::format("Consumables/{}", name));
}

Ref<ConsumableUIBar> ConsumableMerchant::TryGetConsumableBarPrefab(const Ref<Consumable>& consumable) {
    if (const auto& settings = Engine::Global<State>().consumablesSettings)
        for (const auto& entry : settings->consumableBarByConsumable)
            if (entry.consumable == consumable)
                return entry.barPrefab;
    return nullptr;
}

}

namespace PavroKit {

ENGINE_DESCRIBE(ConsumablesSettings::ConsumableBarByConsumable) {
    ENGINE_FIELD(consumable);
    ENGINE_FIELD(barPrefab);
}

ENGINE_DESCRIBE(ConsumablesSettings) {
    ENGINE_FIELD(OutOfConsumablesPopup);
    ENGINE_FIELD(consumableBarByConsumable);
}

}
