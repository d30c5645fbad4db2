/*
 * Turns each selection state into a local position for the content and tweens it there, after the
 * base class has done its own transition. The offsets, durations and easings come from the
 * NodgeBlock, which subclasses can preset in their constructors. The tween is kept between calls,
 * so a new transition takes over from the one before it.
 */
#include "presentation/controls/KSelectable.h"

#include "presentation/skins/UIValuesSwapper.h"
#include "presentation/tweens/KTweener.h"

namespace PavroKit {

using Engine::SelectionState;

ENGINE_DESCRIBE(NodgeBlock) {
    ENGINE_FIELD(normalNodge);
    ENGINE_FIELD(highlightedNodge);
    ENGINE_FIELD(pressedNodge);
    ENGINE_FIELD(selectedNodge);
    ENGINE_FIELD(disabledNodge);
    ENGINE_FIELD(defaultNodgeDuration);
    ENGINE_FIELD(defaultNodgeEasing);
    ENGINE_FIELD(customPressedNodgeProperties);
    ENGINE_FIELD(pressedNodgeDuration);
    ENGINE_FIELD(pressedNodgeEasing);
}

Vec2 NodgeBlock::OffsetFor(SelectionState state) const {
    switch (state) {
    case SelectionState::Normal: return normalNodge;
    case SelectionState::Highlighted: return highlightedNodge;
    case SelectionState::Pressed: return pressedNodge;
    case SelectionState::Selected: return selectedNodge;
    case SelectionState::Disabled: return disabledNodge;
    default: return Vec2(0);
    }
}

ENGINE_DESCRIBE(KSelectable) {
    ENGINE_FIELD(m_EnableInteractableValuesSwapping);
    ENGINE_FIELD(m_InteractableValuesSwapper);
    ENGINE_FIELD(m_NodgeContent);
    ENGINE_FIELD(m_Content);
    ENGINE_FIELD(m_NodgeBlock);
}

void KSelectable::DoStateTransition(SelectionState state, bool instant) {
    Base::DoStateTransition(state, instant);
    if (!m_NodgeContent || !m_Content)
        return;

    if (m_EnableInteractableValuesSwapping && m_InteractableValuesSwapper)
        m_InteractableValuesSwapper->SetState(state == SelectionState::Disabled ? 0 : 1);

    const NodgeBlock& block = m_NodgeBlock;
    // Only the way into Pressed can be special; leaving it uses the defaults. With KButton's
    // values the content sinks in 0.05 s and springs back over 0.5 s.
    const bool customPress = state == SelectionState::Pressed && block.customPressedNodgeProperties;
    const float duration = customPress ? block.pressedNodgeDuration : block.defaultNodgeDuration;
    // The offset is the whole target, not a step from the current position, so interrupted nudges
    // can't add up to a drift.
    nodgeTween = KTweeners::KTweener::MoveLocal(nodgeTween, m_Content->Owner(), Vec3(block.OffsetFor(state), 0),
                                                instant ? 0 : duration, this);
    // Unscaled time keeps controls moving while the game's time is slowed or stopped.
    nodgeTween->SetEasingType(customPress ? block.pressedNodgeEasing : block.defaultNodgeEasing)
        .SetUnscaledTimeUsage(true);
}

}
