#pragma once

#include "engine/math/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Graphic;
class Sprite;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// One value for each state of a control.
template <class T>
struct PerState {
    ENGINE_RECORD_TEMPLATE(PerState) {
        ENGINE_FIELD(normal);
        ENGINE_FIELD(highlighted);
        ENGINE_FIELD(pressed);
        ENGINE_FIELD(selected);
        ENGINE_FIELD(disabled);
    }

    T normal;
    T highlighted;
    T pressed;
    T selected;
    T disabled;

    const T& operator[](SelectionState state) const {
        switch (state) {
        case SelectionState::Highlighted: return highlighted;
        case SelectionState::Pressed: return pressed;
        case SelectionState::Selected: return selected;
        case SelectionState::Disabled: return disabled;
        default: return normal;
        }
    }
};

/// The base of controls: it follows the pointer through five states, and shows them on a graphic.
class Selectable : public RectComponent,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public HoverHandler,
                   public SelectionHandler {
    ENGINE_TYPE(Selectable, RectComponent);

public:
    enum class Transition { None, Tint, SpriteSwap };

    /// Its own flag.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool allowed);
    /// Its own flag, and those of the groups above it.
    bool IsInteractable() const;
    /// Active, enabled and interactable.
    bool AcceptsInput() const { return IsActiveAndEnabled() && IsInteractable(); }

    SelectionState CurrentState() const;
    /// Runs the transition to the current state, if that is not the one last shown.
    void RefreshState();

    /// The graphic that shows the state, or none.
    Ref<Graphic> TargetGraphic() const;
    /// The real seconds that a change of tint takes.
    float FadeDuration() const { return fadeDuration; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnSelectionChanged(bool selected) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    virtual void DoStateTransition(SelectionState state, bool instant);
    /// The target graphic when none is set: that of its own object.
    virtual Ref<Graphic> DefaultTarget() const;

private:
    void ShowOnGraphic(const Color& tint, const Ref<Sprite>& sprite, float seconds) const;

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::Tint;
    PerState<Color> colors{.normal = Color::White,
                           .highlighted = {0.94f, 0.94f, 0.94f},
                           .pressed = {0.78f, 0.78f, 0.78f},
                           .selected = Color::White,
                           .disabled = {0.6f, 0.6f, 0.6f, 0.7f}};
    PerState<Ref<Sprite>> sprites;
    float fadeDuration = 0.1f;

    bool pointerInside = false;
    bool pointerDown = false;
    SelectionState shownState = SelectionState::Normal;
};

}
