/*
 * Shows how many of a month's challenges are completed, as a text, a sectioned bar and a chest for
 * each reward day. `DisplayMonth` sets all of it at once, while an animated `SetMonthProgress`
 * leaves the bar to a routine, which opens the reached chest and credits its reward only after the
 * fill. The reward days and separators are measured against the month length that `DisplayMonth`
 * stores, not against `totalDays`, so the month has to be displayed before its progress is
 * animated.
 */
#include "economy/daily/DailyChallengesMonthPanel.h"

#include "economy/daily/DailyChallenges.h"
#include "economy/rewards/ItemRewarder.h"
#include "engine/text/Label.h"
#include "presentation/controls/SectionedSlider.h"
#include "presentation/motions/Interval.h"

namespace PavroKit::MetaGame {

using Consumables::ItemRewarder;

ENGINE_DESCRIBE(DailyChallengesMonthPanel) {
    ENGINE_FIELD(monthProgressSlider);
    ENGINE_FIELD(monthProgressTXT);
    ENGINE_FIELD(closedChests);
    ENGINE_FIELD(openedChests);
    ENGINE_FIELD(chestsRequiredCount);
    ENGINE_FIELD(monthProgressTotalDaysPrefix);
    ENGINE_FIELD(monthProgressAnimationDuration);
    ENGINE_FIELD(motionProgressEasing);
    ENGINE_FIELD(OnRewardDayReached);
}

void DailyChallengesMonthPanel::DisplayMonth(int year, int month) {
    monthChallengesCount = Engine::DateTime::DaysInMonth(year, month);
    SetMonthProgress(DailyChallenges::GetMonthCompletedChallengesCount(year, month), monthChallengesCount, true);
}

void DailyChallengesMonthPanel::SetMonthProgress(int completedChallenges, int totalDays, bool instant, bool) {
    monthProgressTXT->SetText(fmt::format("{}{}/{}", completedChallenges, monthProgressTotalDaysPrefix, totalDays));

    std::optional<int> reachedEntry;
    const std::span<const int> rewardDays = DailyChallenges::GetMonthRewardDays();
    for (int entry = 0; entry < std::ssize(rewardDays); ++entry) {
        // The entries after this one would lack a chest too, so the loop ends here; the bar still
        // gets its progress below.
        if (!HasChest(entry)) {
            Engine::Log::Error("The month panel needs two chests and a label for every reward day.", this);
            break;
        }
        // A reward day of 31 becomes 30 in a month of 30 days, so that its chest can still be
        // reached.
        const int day = Math::Clamp(rewardDays[entry], 1, monthChallengesCount);
        // With a reward day of 7, an animated change to 7 keeps the chest shut for the routine to
        // open. An instant change to 7, or any change to 8, shows it open at once and grants
        // nothing for it.
        const bool isAboutToOpen = completedChallenges == day && !instant;
        if (isAboutToOpen)
            reachedEntry = entry;
        SetChestOpen(entry, completedChallenges >= day && !isAboutToOpen);
        chestsRequiredCount[entry]->SetText(std::to_string(day));
        monthProgressSlider->SetSeparatorPlacement(entry, static_cast<float>(day) / monthChallengesCount);
    }
    monthProgressSlider->Initialize();

    // The cast keeps the fraction: 7 of 28 gives 0.25, where a division of integers would give 0.
    const float progress = static_cast<float>(completedChallenges) / totalDays;
    if (instant)
        monthProgressSlider->Set(progress);
    else
        StartRoutine(AnimateProgress(progress, reachedEntry));
}

const Ref<SceneObject>& DailyChallengesMonthPanel::GetMonthProgressTXTTransform() const {
    return monthProgressTXT->Owner();
}

bool DailyChallengesMonthPanel::HasChest(int entry) const {
    // The shortest of the three lists decides, so an entry that passes can index all of them.
    return entry < std::min({std::ssize(closedChests), std::ssize(openedChests), std::ssize(chestsRequiredCount)});
}

void DailyChallengesMonthPanel::SetChestOpen(int entry, bool isOpen) const {
    closedChests[entry]->SetActive(!isOpen);
    openedChests[entry]->SetActive(isOpen);
}

Routine DailyChallengesMonthPanel::AnimateProgress(float target, std::optional<int> reachedEntry) {
    const float start = monthProgressSlider->Value();
    for (const Interval fill(monthProgressAnimationDuration); fill.IsRunning(); co_await Engine::NextFrame())
        monthProgressSlider->Set(
            Math::Lerp(start, target, MotionFormulas::GetEaseFloat(fill.Progress(), motionProgressEasing)));
    // The loop can end without a frame at full progress, so the exact target is set here.
    monthProgressSlider->Set(target);
    if (!reachedEntry)
        co_return;

    SetChestOpen(*reachedEntry, true);
    co_await Engine::Seconds(0.25f);
    OnRewardDayReached.Raise(*reachedEntry);
    ItemRewarder::AddConsumables(DailyChallenges::GetMonthDayReward(*reachedEntry));
    ItemRewarder::ShowScreen();
}

}
