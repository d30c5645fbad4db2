#pragma once

#include "core/pools/DynamicPool.h"
#include "core/utilities/StaticInstance.h"
#include "economy/casual/consumables/ConsumableAnimator.h"
#include "economy/casual/consumables/ConsumableIncreaseAnimationData.h"
#include "engine/ui/Image.h"

class ConsumableData;

namespace PavroKit::KUI {
class UIElementsGroup;
}

namespace KCasualGameKit {

class ConsumableBar;

/// One entry of the kit's store. It has nothing to do with the framework's consumable assets.
struct Consumable {
    ENGINE_RECORD(Consumable);

    /// The stored amount, or the starting value.
    float Units() const;
    /// Only stores it.
    void SetUnits(float units);

    Engine::Ref<ConsumableData> Data;
    Engine::Ref<ConsumableBar> Bar;
    ConsumableIncreaseAnimationData DefaultIncreaseAnimationData;
    PavroKit::DynamicPool<Engine::Image> AnimationUnitsPool;
    /// A new animation stops a running one and takes its units.
    bool ReusePreviousUnits = false;
    Engine::Ref<PavroKit::KUI::UIElementsGroup> OutOfUnitsUIEGOverride;

    ConsumableAnimator Animator;

private:
    std::string StorageKey() const;
};

/// The casual-game kit's self-contained store of currencies. A `hidden` change leaves the bar as it is. `Instance` is
/// the first one that was created, while it lives.
class ConsumablesManager final : public Engine::Component, public PavroKit::StaticInstance<ConsumablesManager> {
    ENGINE_TYPE(ConsumablesManager, Engine::Component);

public:
    using Consumable = KCasualGameKit::Consumable;

    /// Without an `animation` it plays the consumable's own.
    void AddUnits(std::string_view consumableID, float units,
                  const ConsumableIncreaseAnimationData* animation = nullptr, bool disableAnimation = false,
                  bool hidden = false);
    /// False, with nothing taken, when there is not enough.
    bool DeductUnits(std::string_view consumableID, float units, bool displayOutOfUnitsUIEG = true,
                     bool hidden = false);
    /// Ignores the cap.
    void SetConsumableUnits(std::string_view consumableID, float units, bool hidden = false);
    /// -1 for an unknown id.
    float GetConsumableUnits(std::string_view consumableID) const;

protected:
    void OnCreated() override;

private:
    /// Logs an error and gives none for an unknown id.
    Consumable* Find(std::string_view consumableID) const;

    std::vector<Consumable> consumables;
    Engine::Ref<PavroKit::KUI::UIElementsGroup> defaultOutOfUnitsUIEG;

    std::map<std::string, Consumable*, std::less<>> consumablesDict;
};

}
