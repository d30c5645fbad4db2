/*
 * Draws one day by its challenge state and raises `OnSelect` with the day when its button is
 * clicked. State and selection both set whether the button can be clicked, so the last call
 * decides: `SetState` has to come before `SetSelectedState`, or a selected playable day would
 * become clickable again.
 */
#include "economy/daily/DailyChallengesSlot.h"

#include "engine/text/Label.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/ElementVisibility.h"

namespace PavroKit::MetaGame {

ENGINE_DESCRIBE(DailyChallengesSlot) {
    ENGINE_FIELD(selectedUIE);
    ENGINE_FIELD(activeGO);
    ENGINE_FIELD(todayActiveGO);
    ENGINE_FIELD(notAvailableGO);
    ENGINE_FIELD(completedKUIE);
    ENGINE_FIELD(numberTXT);
    ENGINE_FIELD(activeNumberColor);
    ENGINE_FIELD(todayNumberColor);
    ENGINE_FIELD(completedNumberColor);
    ENGINE_FIELD(notAvailableNumberColor);
    ENGINE_FIELD(OnSelect);
}

void DailyChallengesSlot::OnCreated() {
    MyButton()->onClick.Add(this, [this] { OnSelect.Raise(day); });
}

void DailyChallengesSlot::SetDate(int newYear, int newMonth, int newDay) {
    Base::SetDate(newYear, newMonth, newDay);
    // The slot is reused for other months, and a mark left on it would select the wrong day.
    if (selectedUIE->Visible)
        selectedUIE->ChangeVisibilityImmediate(false);
}

void DailyChallengesSlot::SetState(ChallengeState state) {
    myState = state;
    // This stays on for a completed day too, beside the completed mark.
    activeGO->SetActive(state != ChallengeState::NotAvailable);
    notAvailableGO->SetActive(state == ChallengeState::NotAvailable);
    // Acts only on a difference, so filling a slot with the same state again does not ask for
    // another transition.
    if (const bool isCompleted = state == ChallengeState::Completed; completedKUIE->Visible != isCompleted)
        completedKUIE->ChangeVisibility(isCompleted);
    todayActiveGO->SetActive(state == ChallengeState::Playable);
    MyButton()->SetInteractable(IsPlayable(state));
    numberTXT->SetColor(NumberColor());
}

void DailyChallengesSlot::SetSelectedState(bool isSelected, bool instant) {
    SetVisibility(selectedUIE, isSelected, instant);
    // A selected day cannot be clicked again. Losing the selection gives the click back to a
    // playable day only; a completed or unavailable one stays as it was.
    if (isSelected || IsPlayable(myState))
        MyButton()->SetInteractable(!isSelected);
}

Ref<KButton> DailyChallengesSlot::MyButton() const {
    return GetComponent<KButton>();
}

Color DailyChallengesSlot::NumberColor() const {
    switch (myState) {
    case ChallengeState::Playable: return todayNumberColor;
    case ChallengeState::Completed: return completedNumberColor;
    case ChallengeState::NotAvailable: return notAvailableNumberColor;
    // This is the colour of a day that is playable at a cost.
    default: return activeNumberColor;
    }
}

}
