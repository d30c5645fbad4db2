/*
 * Holds the icon and label of a counter, which animations scale and tint directly, while the
 * number changes through `SetAmount`.
 */
#pragma once

#include "core/Core.h"

namespace Engine {
class Label;
class Rect;
}

namespace KCasualGameKit {

/// The icon and the number of one of the kit's consumables.
class ConsumableBar final : public Engine::Component {
    ENGINE_TYPE(ConsumableBar, Engine::Component);

public:
    float Amount() const { return curAmount; }
    void SetAmount(float amount);

    const Engine::Ref<Engine::Rect>& IconRectTransform() const { return iconRT; }
    const Engine::Ref<Engine::Label>& AmountTXT() const { return amountTXT; }

private:
    Engine::Ref<Engine::Label> amountTXT;
    Engine::Ref<Engine::Rect> iconRT;

    // What the label was last given; 0 before that, whatever its text.
    float curAmount = 0;
};

}
