#pragma once

#include "core/settings/SettingsModule.h"
#include "economy/consumables/ConsumableChange.h"

namespace PavroKit::Consumables {

class ConsumableUIBar;
class OutOfConsumablePopup;

/// Checks and takes every cost, and tells the player what is short. A missing consumable is never affordable.
class ConsumableMerchant {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// Calls back before the amount is taken.
    static bool Consume(const Ref<Consumable>& consumable, float consumptionAmount, Callback<> onConsumed,
                        bool displayUnAffordablePopup);
    static bool Consume(const ConsumableChange& consumableChange, Callback<> onConsumed, bool displayUnAffordablePopup);
    /// Takes all or nothing, and calls back afterwards. An empty list succeeds without calling back.
    static bool Consume(std::span<const ConsumableChange> consumableChanges, Callback<> onConsumed,
                        bool displayUnAffordablePopup);

    /// `onConsumed` is only handed to the popup.
    static bool IsAffordable(const Ref<Consumable>& consumable, float consumptionAmount, bool displayUnAffordablePopup,
                             Callback<> onConsumed = nullptr);
    /// Entries of one consumable count together.
    static bool IsAffordable(std::span<const ConsumableChange> consumableChanges, bool displayUnAffordablePopup);
    /// The first entry that cannot be paid, with the amount that its consumable needs up to and including it; none when
    /// all can. For callers that tell the player in their own way.
    static std::optional<ConsumableChange> FindShortfall(std::span<const ConsumableChange> consumableChanges);

    /// Does nothing when the settings name no popup.
    static void DisplayOutOfConsumablesPopup(const Ref<Consumable>& consumable, float consumptionAmount,
                                             Callback<> onConsumedAction);

    /// From the folder "Consumables"; none when there is no such asset.
    static Ref<Consumable> GetConsumableByName(std::string_view name);
    /// None when the settings list no template for it.
    static Ref<ConsumableUIBar> TryGetConsumableBarPrefab(const Ref<Consumable>& consumable);
};

}

namespace PavroKit {

class ConsumablesSettings final : public SettingsModule {
    ENGINE_TYPE(ConsumablesSettings, SettingsModule);

public:
    struct ConsumableBarByConsumable {
        ENGINE_RECORD(ConsumableBarByConsumable);

        Ref<Consumables::Consumable> consumable;
        Ref<Consumables::ConsumableUIBar> barPrefab;
    };

    int Priority() const override { return 20; }
    std::string_view Name() const override { return "Resource Management/Consumables"; }
    std::string_view Description() const override { return "Economy handling."; }

    Ref<Consumables::OutOfConsumablePopup> OutOfConsumablesPopup;
    /// The first entry of a consumable wins.
    std::vector<ConsumableBarByConsumable> consumableBarByConsumable;
};

}
