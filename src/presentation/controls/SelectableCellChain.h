#pragma once

#include "audio/players/SFXClip.h"
#include "core/easing/Easing.h"

namespace Engine {
class LayoutElement;
}

namespace PavroKit {

class KButton;
class SelectableCellChain;

/// One cell of a `SelectableCellChain`, which grows while it is selected. Its object needs a layout element with
/// preferred sizes.
class ChainCell final : public Component {
    ENGINE_TYPE(ChainCell, Component);

public:
    Event<> OnSelect;
    Event<> OnDeselect;

    void Initialize(const Ref<SelectableCellChain>& owningChain, bool horizontal, int index);

    /// Asks the chain to select it, as a click on its button does.
    void Select();
    void SetAsSelected();
    void SetAsDeselected();
    bool IsSelected() const { return isSelected; }
    const Ref<KButton>& MyButton() const { return myButton; }

    /// The layout element's preferred size along the chain, and its minimum size across it.
    float Width() const;
    float Height() const;
    void SetWidth(float width);
    void SetHeight(float height);
    void ChangeSize(float width, float height, float duration, const EasingType& easing);

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Routine ChangingSize(Vec2 target, float duration, EasingType easing);
    void SetSize(Vec2 size);

    float selectedWidth = 0;
    float selectedHeight = 0;
    Ref<KButton> myButton;
    bool useUnscaledTime = true;
    float selectAnimationDuration = 0.75f;
    EasingType selectAnimationEasing;
    float deselectAnimationDuration = 0.35f;
    EasingType deselectAnimationEasing;

    Ref<SelectableCellChain> chain;
    Ref<Engine::LayoutElement> layoutElement;
    int myIndex = 0;
    bool isHorizontal = false;
    float normalWidth = 0;
    float normalHeight = 0;
    RoutineHandle changingSizeEnum;
    bool isSelected = false;
};

/// Selects among the cells in the row or column on its object, which it collects when it starts.
class SelectableCellChain final : public Component {
    ENGINE_TYPE(SelectableCellChain, Component);

public:
    /// A listener may refuse the selection with `SuppressNextCellSelection`.
    Event<int> OnCellAboutToBeSelected;
    Event<int> OnCellSelected;
    Event<int> OnCellDeselected;

    void SelectCell(int cellIndex);
    /// Only for the cell that was selected last.
    void DeselectCell(int cellIndex);
    void DeselectLastSelected() { DeselectCell(lastSelectedCellIndex); }
    void SwitchCell(int cellIndex);
    /// The same, but it deselects only where `allowCellDeselection` says so.
    void CellAction(int cellIndex);

    void SetDefaultCell(int cellIndex) { defaultCell = cellIndex; }
    void SuppressNextCellSelection() { suppressNextCellSelection = true; }

private:
    static constexpr int noCell = -1;

    void OnStarted() override { StartRoutine(CollectCells()); }
    Routine CollectCells();

    bool allowCellDeselection = true;
    bool oneCellAtATime = true;
    int defaultCell = noCell;
    bool initializeAtLateStart = true;
    SFXClip onCellSelected;

    std::vector<Ref<ChainCell>> cells;
    int lastSelectedCellIndex = noCell;
    bool suppressNextCellSelection = false;
};

}
