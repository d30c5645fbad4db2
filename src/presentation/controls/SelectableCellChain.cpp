/*
 * A chain gives its child cells their indices and decides which one is selected; the cells only
 * animate their size and raise their own events. A click on a cell's button goes to the chain,
 * which may refuse it, and comes back as SetAsSelected. Sizes live in the layout element, so the
 * layout group moves the neighbours as a cell grows. Cells can't be selected until the chain has
 * collected them, which may wait until the end of the first frame.
 */
#include "presentation/controls/SelectableCellChain.h"

#include "audio/players/SFXPlayer.h"
#include "engine/ui/LayoutGroups.h"
#include "presentation/controls/KButton.h"

namespace PavroKit {

ENGINE_DESCRIBE(ChainCell) {
    ENGINE_FIELD(selectedWidth);
    ENGINE_FIELD(selectedHeight);
    ENGINE_FIELD(myButton);
    ENGINE_FIELD(useUnscaledTime);
    ENGINE_FIELD(selectAnimationDuration);
    ENGINE_FIELD(selectAnimationEasing);
    ENGINE_FIELD(deselectAnimationDuration);
    ENGINE_FIELD(deselectAnimationEasing);
    ENGINE_FIELD(OnSelect);
    ENGINE_FIELD(OnDeselect);
    ENGINE_METHOD(Select);
}

void ChainCell::OnEnabled() {
    if (myButton)
        myButton->onClick.Add(this, &ChainCell::Select);
}

void ChainCell::OnDisabled() {
    if (myButton)
        myButton->onClick.Remove(this);
}

// The preferred sizes read here become the size to return to, so this must run before any
// selection has resized the cell.
void ChainCell::Initialize(const Ref<SelectableCellChain>& owningChain, bool horizontal, int index) {
    layoutElement = Owner()->GetOrAddComponent<Engine::LayoutElement>();
    chain = owningChain;
    isHorizontal = horizontal;
    myIndex = index;
    normalWidth = layoutElement->PreferredWidth();
    normalHeight = layoutElement->PreferredHeight();
    // Across the chain this copies the preferred size into the minimum, which Width or Height
    // reads as the starting point of the first animation.
    SetSize({normalWidth, normalHeight});
}

void ChainCell::Select() {
    if (chain)
        chain->SelectCell(myIndex);
}

void ChainCell::SetAsSelected() {
    ChangeSize(selectedWidth, selectedHeight, selectAnimationDuration, selectAnimationEasing);
    isSelected = true;
    OnSelect.Raise();
}

void ChainCell::SetAsDeselected() {
    ChangeSize(normalWidth, normalHeight, deselectAnimationDuration, deselectAnimationEasing);
    isSelected = false;
    OnDeselect.Raise();
}

float ChainCell::Width() const {
    return isHorizontal ? layoutElement->PreferredWidth() : layoutElement->MinWidth();
}

float ChainCell::Height() const {
    return isHorizontal ? layoutElement->MinHeight() : layoutElement->PreferredHeight();
}

// Along the chain the preferred width changes. Across it only the minimum does, so the preferred
// width stays as it was set up.
void ChainCell::SetWidth(float width) {
    if (isHorizontal)
        layoutElement->SetPreferredWidth(width);
    else if (layoutElement->PreferredWidth() > -1)
        layoutElement->SetMinWidth(width);
}

void ChainCell::SetHeight(float height) {
    if (!isHorizontal)
        layoutElement->SetPreferredHeight(height);
    else if (layoutElement->PreferredHeight() > -1)
        layoutElement->SetMinHeight(height);
}

void ChainCell::SetSize(Vec2 size) {
    SetWidth(size.x);
    SetHeight(size.y);
}

void ChainCell::ChangeSize(float width, float height, float duration, const EasingType& easing) {
    // Two running routines would both write the size each frame. The new one starts from the
    // current size, so a change of mind midway makes no jump.
    changingSizeEnum.Stop();
    changingSizeEnum = StartRoutine(ChangingSize({width, height}, duration, easing));
}

// The easing is taken by value because the routine outlives the call that started it.
Routine ChainCell::ChangingSize(Vec2 target, float duration, EasingType easing) {
    const Vec2 from(Width(), Height());
    const float start = Time::Now(useUnscaledTime);
    // A duration of 0 skips the loop, and with it the division, and goes straight to the target.
    for (float now = start; now < start + duration;) {
        now = Time::Now(useUnscaledTime);
        // A long frame would carry the curve past its end, where some easings turn back or run away.
        const float t = std::min((now - start) / duration, 1.f);
        SetSize(Math::LerpUnclamped(from, target, MotionFormulas::GetEaseFloat(t, easing)));
        co_await Engine::NextFrame();
    }
    // Lands exactly on the target, even if the easing doesn't end at 1.
    SetSize(target);
}

ENGINE_DESCRIBE(SelectableCellChain) {
    ENGINE_FIELD(allowCellDeselection);
    ENGINE_FIELD(oneCellAtATime);
    ENGINE_FIELD(defaultCell);
    ENGINE_FIELD(initializeAtLateStart);
    ENGINE_FIELD(onCellSelected);
    ENGINE_FIELD(OnCellAboutToBeSelected);
    ENGINE_FIELD(OnCellSelected);
    ENGINE_FIELD(OnCellDeselected);
    ENGINE_METHOD(SelectCell);
    ENGINE_METHOD(DeselectCell);
    ENGINE_METHOD(DeselectLastSelected);
    ENGINE_METHOD(SwitchCell);
    ENGINE_METHOD(CellAction);
    ENGINE_METHOD(SetDefaultCell);
    ENGINE_METHOD(SuppressNextCellSelection);
}

Routine SelectableCellChain::CollectCells() {
    if (initializeAtLateStart)
        co_await Engine::EndOfFrame();

    const auto layoutController = GetComponent<Engine::LinearLayout>();
    // Without a linear layout the chain counts as vertical.
    const bool isHorizontal = layoutController && layoutController->IsHorizontal();
    for (const Ref<SceneObject>& child : Owner()->Children()) {
        if (const auto cell = child->GetComponent<ChainCell>()) {
            // The index counts cells, not children: with a cell, a plain object and a cell, the
            // last one has index 1.
            cell->Initialize(this, isHorizontal, static_cast<int>(cells.size()));
            cells.push_back(cell);
        }
    }
    // Read after the wait, so SetDefaultCell still counts when called earlier in the same frame.
    if (defaultCell >= 0)
        SelectCell(defaultCell);
}

void SelectableCellChain::SelectCell(int cellIndex) {
    if (cellIndex == lastSelectedCellIndex)
        return;
    if (cellIndex < 0 || cellIndex >= std::ssize(cells))
        return Engine::Log::Error(fmt::format("The chain has no cell {}.", cellIndex), this);

    OnCellAboutToBeSelected.Raise(cellIndex);
    // Reading the flag also clears it, so it stops one selection only. The previous cell then
    // stays selected, as nothing has changed yet.
    if (std::exchange(suppressNextCellSelection, false))
        return;

    cells[cellIndex]->SetAsSelected();
    // Must come before the new index is stored, since DeselectCell acts on the stored one and
    // resets it. Listeners therefore hear of the old cell's deselection before the new cell's
    // selection.
    if (oneCellAtATime)
        DeselectLastSelected();
    lastSelectedCellIndex = cellIndex;
    if (onCellSelected.Clip())
        SFXPlayer::Play(onCellSelected);
    OnCellSelected.Raise(cellIndex);
}

void SelectableCellChain::DeselectCell(int cellIndex) {
    // With nothing selected, DeselectLastSelected passes noCell, which equals the stored index and
    // would read cells[-1].
    if (cellIndex != lastSelectedCellIndex || cellIndex == noCell)
        return;

    cells[cellIndex]->SetAsDeselected();
    lastSelectedCellIndex = noCell;
    OnCellDeselected.Raise(cellIndex);
}

void SelectableCellChain::SwitchCell(int cellIndex) {
    if (cellIndex == lastSelectedCellIndex)
        DeselectCell(cellIndex);
    else
        SelectCell(cellIndex);
}

void SelectableCellChain::CellAction(int cellIndex) {
    // Without allowCellDeselection an action on the selected cell does nothing, while other cells
    // can still be selected.
    if (allowCellDeselection || cellIndex != lastSelectedCellIndex)
        SwitchCell(cellIndex);
}

}
