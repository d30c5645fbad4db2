/*
 * Plays the celebration for a challenge that was just completed, driven by a date among the
 * scene's load parameters. OnStarted compares that date with the calendar's selected month and
 * starts Celebrate, which rewinds the panels, flies the check mark and then restores the real
 * result. Touches and the play button stay blocked meanwhile, and isPlaying tells OnDisabled
 * whether the touch block still has to be lifted.
 */
#include "economy/daily/DCCompletedPanelAnimation.h"

#include "combat/screen/ScreenServices.h"
#include "core/scenes/PavroSceneManager.h"
#include "core/utilities/KBezier.h"
#include "economy/daily/DailyChallengesMonthPanel.h"
#include "economy/daily/DailyChallengesPanels.h"
#include "presentation/kui/UIElement.h"
#include "presentation/motions/Interval.h"

namespace PavroKit::MetaGame {

using Engine::DateTime;

namespace {

// Celebrate and OnDisabled must use the same id, or the block placed by one would not be lifted by
// the other.
constexpr std::string_view blockerId = "DCCCompletedPanelAnimation";
constexpr std::string_view disablerId = "CompletedChallenge";

}

ENGINE_DESCRIBE(DCCompletedPanelAnimation) {
    ENGINE_FIELD(dailyChallengesCalendarPanel);
    ENGINE_FIELD(dailyChallengesMonthPanel);
    ENGINE_FIELD(completedAnimationCheckMark);
    ENGINE_FIELD(checkMarkMovementDuration);
}

void DCCompletedPanelAnimation::OnStarted() {
    const auto* date =
        SceneManagement::PavroSceneManager::FindLoadParameter<DateTime>(DailyChallenges::ChallengeCompletedParam);
    // The month may have ended while its challenge was being played.
    if (date && DateTime(date->Year(), date->Month(), 1) == dailyChallengesCalendarPanel->GetSelectedMonthFirstDay())
        StartRoutine(Celebrate(date->Day()));
}

void DCCompletedPanelAnimation::OnDisabled() {
    // Celebrate clears the flag as its last step, so a flag still set means it was interrupted
    // with touches blocked.
    if (isPlaying)
        InputBlocker::UnblockTouches(blockerId);
}

Routine DCCompletedPanelAnimation::Celebrate(int day) {
    const auto& calendar = dailyChallengesCalendarPanel;
    const auto& monthPanel = dailyChallengesMonthPanel;
    const int dayCount = calendar->GetSelectedMonthChallengesCount();
    const int completedCount = calendar->GetSelectedMonthCompletedChallengesCount();
    const int selectedIndex = calendar->GetSelectedSlotIndex();
    // Slots are counted from zero, so day 1 is slot 0.
    const Ref<DailyChallengesSlot> completedSlot = calendar->GetSlots().at(day - 1);
    // A negative index means that no day is selected, and the steps for the selected slot are then
    // skipped.
    const Ref<DailyChallengesSlot> selectedSlot = selectedIndex >= 0 ? calendar->GetSlots()[selectedIndex] : nullptr;

    // The panels already show the result, so they are first wound back to how the player left them.
    isPlaying = true;
    InputBlocker::BlockTouches(blockerId);
    calendar->AddPlayButtonDisabler(disablerId);
    // The count already includes the new completion: with 5 completed, the panel shows 4 until the
    // check mark lands and then 5.
    if (monthPanel)
        monthPanel->SetMonthProgress(completedCount - 1, dayCount, true);
    completedSlot->SetSelectedState(true, true);
    completedSlot->SetState(ChallengeState::PlayableAtCost);
    if (selectedSlot)
        selectedSlot->SetSelectedState(false, true);
    co_await Engine::Seconds(0.6f);

    completedAnimationCheckMark->Owner()->SetPosition(completedSlot->Owner()->Position());
    completedAnimationCheckMark->ChangeVisibility(true);
    co_await Engine::Seconds(0.5f);

    const Vec3 start = completedSlot->Owner()->Position();
    // Without a month panel the flight starts and ends on the day's slot.
    co_await FlyCheckMark(start, monthPanel ? monthPanel->GetMonthProgressTXTTransform()->Position() : start);
    completedAnimationCheckMark->ChangeVisibility(false);
    if (monthPanel)
        monthPanel->SetMonthProgress(completedCount, dayCount, false);
    co_await Engine::Seconds(0.5f);

    completedSlot->SetState(ChallengeState::Completed);
    co_await Engine::Seconds(0.35f);

    completedSlot->SetSelectedState(false, false);
    // Comes after the completed slot is deselected, so when both are the same slot it ends up
    // selected.
    if (selectedSlot)
        selectedSlot->SetSelectedState(true, false);
    calendar->RemovePlayButtonDisabler(disablerId);
    InputBlocker::UnblockTouches(blockerId);
    isPlaying = false;
}

Routine DCCompletedPanelAnimation::FlyCheckMark(Vec3 from, Vec3 to) {
    const Ref<SceneObject> mark = completedAnimationCheckMark->Owner();
    // The control point lies above the midpoint by half the distance. For a flight from (0, 0) to
    // (4, 0) it is (2, 2), and the curve peaks at (2, 1).
    const Vec3 control = (from + to) / 2.f + Math::Up * (Math::Distance(from, to) / 2);
    for (const Interval flight(checkMarkMovementDuration); flight.IsRunning(); co_await Engine::NextFrame())
        mark->SetPosition(
            KBezier::GetPointOnQuadraticCurve(MotionFormulas::EaseIn(flight.Progress(), 2), from, control, to));
    // The last frame of the loop may fall short of the end, so the mark is placed exactly on it.
    mark->SetPosition(to);
}

}
