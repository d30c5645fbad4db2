#pragma once

#include "core/Core.h"

namespace Engine {
class Label;
}
namespace PavroKit::KUI {
class UIElementsGroup;
}

namespace PavroKit::Consumables {

class Consumable;

/// What the merchant shows when a consumable is short.
class OutOfConsumablePopup : public Component {
    ENGINE_TYPE(OutOfConsumablePopup, Component);

public:
    /// `onConsumed` is what the refused purchase would have called.
    virtual void Show(const Ref<Consumable>& consumable, float requiredAmount, Callback<> onConsumed) = 0;
    virtual void Hide() = 0;
};

/// Only names what is short: the first display name is its inline sprite, and the second is what the player reads.
class OutOfConsumableUIEGPopup final : public OutOfConsumablePopup {
    ENGINE_TYPE(OutOfConsumableUIEGPopup, OutOfConsumablePopup);

public:
    void Show(const Ref<Consumable>& consumable, float requiredAmount, Callback<> onConsumed) override;
    void Hide() override;

private:
    Ref<KUI::UIElementsGroup> uieg;
    Ref<Engine::Label> descriptionTXT;
};

}
