#pragma once

#include "core/easing/Easing.h"
#include "engine/ui/Selectable.h"

namespace PavroKit {

namespace KTweeners {
class KTweenVector3;
}
class UIValuesSwapper;

/// Where a control's content sits in each state, and how it gets there. The offsets are whole local positions, so
/// the content's parent should have its pivot where the content rests.
struct NodgeBlock {
    ENGINE_RECORD(NodgeBlock);

    Vec2 OffsetFor(Engine::SelectionState state) const;

    Vec2 normalNodge;
    Vec2 highlightedNodge;
    Vec2 pressedNodge;
    Vec2 selectedNodge;
    Vec2 disabledNodge;
    float defaultNodgeDuration = 0;
    EasingType defaultNodgeEasing;
    bool customPressedNodgeProperties = false;
    float pressedNodgeDuration = 0;
    EasingType pressedNodgeEasing;
};

/// A control that also nudges its content from state to state, and can swap its look while it is disabled.
class KSelectable : public Engine::Selectable {
    ENGINE_TYPE(KSelectable, Selectable);

protected:
    void DoStateTransition(Engine::SelectionState state, bool instant) override;

    bool m_EnableInteractableValuesSwapping = false;
    /// In state 0 while disabled, else in state 1. It is driven only along with the nudge.
    Ref<UIValuesSwapper> m_InteractableValuesSwapper;
    bool m_NodgeContent = false;
    Ref<Engine::Rect> m_Content;
    NodgeBlock m_NodgeBlock;

private:
    std::shared_ptr<KTweeners::KTweenVector3> nodgeTween;
};

}
