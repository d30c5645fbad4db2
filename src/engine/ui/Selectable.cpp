/*
 * Derives one state from the interactable flag, the canvas groups, the pointer and the selection,
 * and shows it on a graphic as a tint or a sprite. The event handlers record what changed and call
 * RefreshState, which starts a transition only when the state differs from shownState.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Engine {

ENGINE_DESCRIBE(Selectable) {
    ENGINE_FIELD(interactable);
    ENGINE_FIELD(targetGraphic);
    ENGINE_FIELD(transition);
    ENGINE_FIELD(colors);
    ENGINE_FIELD(sprites);
    ENGINE_FIELD(fadeDuration);
    ENGINE_METHOD(SetInteractable);
}

void Selectable::SetInteractable(bool allowed) {
    interactable = allowed;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowInteraction(*Owner());
}

// The order is the precedence: a pressed control stays Pressed when the pointer leaves, until it
// is released.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointerDown)
        return SelectionState::Pressed;
    if (pointerInside)
        return SelectionState::Highlighted;
    return EventSystem::Selected() == Owner() ? SelectionState::Selected : SelectionState::Normal;
}

void Selectable::RefreshState() {
    const SelectionState state = CurrentState();
    // While inactive, the exchange is not reached and shownState stays as it was; OnEnabled
    // catches up.
    if (IsActiveAndEnabled() && std::exchange(shownState, state) != state)
        DoStateTransition(state, false);
}

Ref<Graphic> Selectable::TargetGraphic() const {
    return targetGraphic ? targetGraphic : DefaultTarget();
}

Ref<Graphic> Selectable::DefaultTarget() const {
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pointerDown = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pointerDown = false;
    RefreshState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    pointerInside = false;
    RefreshState();
}

void Selectable::OnSelectionChanged(bool) {
    RefreshState();
}

void Selectable::OnEnabled() {
    shownState = CurrentState();
    // Shown without comparing states, since OnDisabled has reset the graphic but not shownState.
    DoStateTransition(shownState, true);
}

void Selectable::OnDisabled() {
    // Cleared before deselecting, so that a refresh caused by that no longer sees the pointer.
    pointerInside = pointerDown = false;
    if (EventSystem::Selected() == Owner())
        EventSystem::Select(nullptr);
    ShowOnGraphic(Color::White, nullptr, 0);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    ShowOnGraphic(colors[state], sprites[state], instant ? 0 : fadeDuration);
}

void Selectable::ShowOnGraphic(const Color& tint, const Ref<Sprite>& sprite, float seconds) const {
    const Ref<Graphic> graphic = TargetGraphic();
    // The duration matters to tints only; sprites change at once, and only on an Image.
    if (graphic && transition == Transition::Tint)
        graphic->FadeTint(tint, seconds);
    else if (const Ref<Image> image = graphic.As<Image>(); image && transition == Transition::SpriteSwap)
        image->SetOverrideSprite(sprite);
}

}
