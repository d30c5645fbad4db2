#pragma once

#include "core/Core.h"

namespace PavroKit::Consumables {

class Consumable;
class ConsumableUIBar;

/// Lends the one bar of a consumable to all the screens that need it at the same time, so that none shows a second.
class ConsumablesBarFetcher {
public:
    /// Start-up hook, after the first scene: the only time that a pool is looked for.
    static void FillPool();

    /// The bar that is on loan already, else the visible one, else the pool's, which is shown; else none.
    static Ref<ConsumableUIBar> Fetch(const Ref<Consumable>& consumable, std::string_view controller);
    /// The last controller ends the loan, and a bar that the pool showed for it hides again.
    static void Abandon(const Ref<Consumable>& consumable, std::string_view controller);

    static void SignalBarVisible(const Ref<ConsumableUIBar>& bar);
    /// Forgets the visible bar of that bar's consumable, whichever it is.
    static void SignalBarInvisible(const Ref<ConsumableUIBar>& bar);
    static Ref<ConsumableUIBar> TryGetVisibleBar(const Ref<Consumable>& consumable);

    /// Draws the pool's bar over other screens, if it has a canvas of its own.
    static void MarkBarAsSuperior(const Ref<Consumable>& consumable);
    static void RemoveBarSuperiority(const Ref<Consumable>& consumable);
};

/// Hidden bars for the consumables that have none on the screen. It belongs on a persistent object of the first scene.
class ConsumableBarFetcherPool final : public Component {
    ENGINE_TYPE(ConsumableBarFetcherPool, Component);

public:
    /// Hides the bars. The first bar of a consumable wins.
    void Initialize();

    Ref<ConsumableUIBar> TryGetBar(const Ref<Consumable>& consumable) const;
    void ShowBar(const Ref<Consumable>& barConsumable) const { SetBarVisible(barConsumable, true); }
    void HideBar(const Ref<Consumable>& barConsumable) const { SetBarVisible(barConsumable, false); }

private:
    void SetBarVisible(const Ref<Consumable>& consumable, bool visible) const;

    std::vector<Ref<ConsumableUIBar>> barsPool;

    std::unordered_map<Ref<Consumable>, Ref<ConsumableUIBar>> consumableBars;
};

/// Borrows the bars of some consumables, by default for as long as it is enabled.
class BarFetcherObject final : public Component {
    ENGINE_TYPE(BarFetcherObject, Component);

public:
    void Fetch();
    void Abandon();

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    std::vector<Ref<Consumable>> consumablesToFetch;
    /// Empty for the name of its object.
    std::string fetcherId;
    bool fetchOnEnable = true;
    bool abandonOnDisable = true;

    std::string id;
};

}
