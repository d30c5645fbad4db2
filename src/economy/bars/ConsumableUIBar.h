#pragma once

#include "presentation/displays/ScriptableFloatBars.h"

namespace Engine {
class Image;
}

namespace PavroKit::Consumables {

class Consumable;

/// The counter of a consumable on the screen: its icon and its amount.
class ConsumableUIBar : public ScriptableFloatUIBar {
    ENGINE_TYPE(ConsumableUIBar, ScriptableFloatUIBar);

public:
    /// None while it shows a float of another kind.
    Ref<Consumables::Consumable> Consumable() const;
    /// Where effects that fly to the counter end.
    Ref<SceneObject> GetIconRT() const;

    void Populate(const Ref<ScriptableFloat>& newFloat) override;
    void OnConsumableIconsUpdated(const Ref<Consumables::Consumable>&) { RefreshIcon(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void RefreshIcon();

    Ref<Engine::Image> iconIMG;
    /// Offers itself to the `ConsumablesBarFetcher` while it is enabled.
    bool autoSignalVisiblity = false;
    int iconIndex = 0;
};

}
