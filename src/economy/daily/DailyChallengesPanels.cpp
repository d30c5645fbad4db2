/*
 * Lays a month of challenge days out on slots, keeps one of them selected and requests the play of
 * that day. At the start the base asks for today's month; each panel's `DisplayMonth` draws its
 * calendar, fetches the states and passes their count to `FillSlots`. Clicks and preselection both
 * go through `SelectSlot` to `Select`. `challengeStates` has to be filled before either
 * `FillSlots` or `Select` runs, for both read it. Days count from 1, while slots, states and the
 * selected index count from 0.
 */
#include "economy/daily/DailyChallengesPanels.h"

#include "core/time/PavroDateTime.h"
#include "economy/daily/DailyChallengesMonthPanel.h"
#include "engine/text/Label.h"
#include "presentation/kui/UIElement.h"
#include "presentation/motions/controllers/SimpleMotionControllers.h"

namespace PavroKit::MetaGame {

using Engine::DateTime;

namespace {

constexpr std::string_view nothingToPlay = "NoAvailableChallenges";

// A success needs nothing more here, because the request itself loads the challenge scene; the
// other two results are only logged.
Task RequestPlay(int year, int month, int day, CancellationToken token) {
    const BoolOperationResult result = co_await DailyChallenges::RequestPlayChallenge(year, month, day, token);
    if (result == BoolOperationResult::Fail)
        Engine::Log::Info("Failed to start the challenge");
    else if (result == BoolOperationResult::Canceled)
        Engine::Log::Info("Starting the challenge was canceled");
}

}

ENGINE_DESCRIBE(DailyChallengesPanelBase) {
    ENGINE_FIELD(slots);
    ENGINE_FIELD(playBtnText);
    ENGINE_METHOD(PlaySelectedChallenge);
}

void DailyChallengesPanelBase::OnCreated() {
    // A click calls the virtual `SelectSlot`, so the full calendar also updates its play button.
    for (const auto& slot : slots)
        slot->OnSelect.Add(this, [this](int day) { SelectSlot(day, false); });
}

void DailyChallengesPanelBase::OnStarted() {
    const DateTime today = PavroDateTime::Today();
    DisplayMonth(today.Year(), today.Month());
}

void DailyChallengesPanelBase::PlaySelectedChallenge() {
    // With nothing selected the index is -1, which makes the day 0, and `HasSlotFor` turns that
    // down.
    if (const int day = selectedSlotIndex + 1; HasSlotFor(day))
        RequestPlay(selectedMonthFirstDay.Year(), selectedMonthFirstDay.Month(), day, requestPlayCts.Renew());
}

void DailyChallengesPanelBase::FillSlots(int year, int month, int dayCount) {
    // `Select` depends on both values: the count limits the days that it accepts, and the first
    // day names the month on the button.
    selectedMonthFirstDay = DateTime(year, month, 1);
    selectedMonthChallengesCount = dayCount;
    if (std::ssize(slots) < dayCount)
        Engine::Log::Error("The panel has fewer slots than the month has days.", this);

    // In a month of 30 days, the slot at index 30 is switched off and keeps its former date and
    // state until a longer month fills it again.
    for (int i = 0; i < std::ssize(slots); ++i) {
        if (i < dayCount) {
            slots[i]->SetDate(year, month, i + 1);
            slots[i]->SetState(challengeStates[i]);
        }
        slots[i]->Owner()->SetActive(i < dayCount);
    }
}

// The old slot is unmarked before the index changes, so selecting the same day twice leaves it
// marked. Day 5 becomes index 4; day 0, or 31 in a month of 30, becomes -1, and the button keeps
// its former text.
bool DailyChallengesPanelBase::Select(int slotDay, bool instant, std::string_view freePrefix) {
    if (selectedSlotIndex >= 0)
        slots[selectedSlotIndex]->SetSelectedState(false, instant);
    selectedSlotIndex = HasSlotFor(slotDay) ? slotDay - 1 : -1;
    if (selectedSlotIndex < 0)
        return false;

    slots[selectedSlotIndex]->SetSelectedState(true, instant);
    // The cost is followed by a space, but `freePrefix` is used as it stands and has to bring its
    // own.
    const std::string prefix = challengeStates[selectedSlotIndex] == ChallengeState::PlayableAtCost
                                   ? fmt::format("{} ", DailyChallenges::GetActivePlayCost().GetCostString())
                                   : std::string(freePrefix);
    playBtnText->SetText(fmt::format("{}Play {} {}", prefix, selectedMonthFirstDay.ToString("MMM"), slotDay));
    return true;
}

bool DailyChallengesPanelBase::HasSlotFor(int day) const {
    return day >= 1 && day <= selectedMonthChallengesCount && day <= std::ssize(slots);
}

ENGINE_DESCRIBE(DailyChallengesPanel) {
    ENGINE_FIELD(calender);
}

void DailyChallengesPanel::OnStarted() {
    // The base fills the slots first. Until then the month's count is 0, and no day could be
    // selected.
    Base::OnStarted();
    SelectSlot(PavroDateTime::Today().Day(), true);
}

void DailyChallengesPanel::DisplayMonth(int year, int month) {
    calender->DisplayMonth(year, month);
    FillSlots(year, month, DailyChallenges::GetCurrentMonthChallengesState(challengeStates));
}

ENGINE_DESCRIBE(DailyChallengesCalendarPanel) {
    ENGINE_FIELD(calendar);
    ENGINE_FIELD(monthPanel);
    ENGINE_FIELD(playBtnUIE);
    ENGINE_FIELD(playBtnChangeMotion);
    ENGINE_FIELD(normalPlayBtnPrefix);
}

void DailyChallengesCalendarPanel::OnCreated() {
    // Set up before the start shows a month, because that already adds or removes a disabler
    // through `SelectSlot`.
    playButtonDisablers = ControlReceiver({this, &DailyChallengesCalendarPanel::HidePlayButton}, nullptr,
                                          {this, &DailyChallengesCalendarPanel::ShowPlayButton});
    Base::OnCreated();
}

void DailyChallengesCalendarPanel::DisplayMonth(int year, int month) {
    calendar->DisplayMonth(year, month);
    FillSlots(year, month, DailyChallenges::GetMonthChallengesState(year, month, challengeStates));
    selectedMonthCompletedChallengesCount = DailyChallenges::GetMonthCompletedChallengesCount(year, month);
    if (monthPanel)
        monthPanel->DisplayMonth(year, month);

    // Walks back from the month's end. If the 13th and later are not available and the 12th is
    // playable, it stops at 12; if no day is playable, it ends at 0, which selects nothing and so
    // hides the play button.
    int lastPlayableDay = GetSelectedMonthChallengesCount();
    while (lastPlayableDay > 0 && !IsPlayable(challengeStates[lastPlayableDay - 1]))
        --lastPlayableDay;
    SelectSlot(lastPlayableDay, true);
}

void DailyChallengesCalendarPanel::SelectSlot(int slotDay, bool instant) {
    // The panel's own id keeps this disabler apart from those that others add, so a later
    // selection lifts only this one.
    if (!Select(slotDay, instant, normalPlayBtnPrefix))
        return AddPlayButtonDisabler(nothingToPlay);

    RemovePlayButtonDisabler(nothingToPlay);
    if (playBtnChangeMotion)
        playBtnChangeMotion->Play();
}

void DailyChallengesCalendarPanel::HidePlayButton() {
    // An earlier selection may have started this motion, so it is stopped before the button hides.
    if (playBtnChangeMotion)
        playBtnChangeMotion->Stop();
    playBtnUIE->ChangeVisibility(false);
}

void DailyChallengesCalendarPanel::ShowPlayButton() {
    playBtnUIE->ChangeVisibility(true);
}

}
