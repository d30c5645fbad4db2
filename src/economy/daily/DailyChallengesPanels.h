#pragma once

#include "core/influences/ControlReceiver.h"
#include "economy/daily/DailyChallengesSlot.h"

namespace PavroKit::KUI {
class UIElement;
}

namespace PavroKit::MotionFactory {
class SimpleMotionController;
}

namespace PavroKit::MetaGame {

class DailyChallengesMonthPanel;

/// A month of day slots, one of them selected, and a button that plays its challenge. It starts on today's month.
class DailyChallengesPanelBase : public Component {
    ENGINE_TYPE(DailyChallengesPanelBase, Component);

public:
    virtual void DisplayMonth(int year, int month) = 0;
    /// A day that the month lacks, such as 0, selects nothing.
    virtual void SelectSlot(int slotDay, bool instant) = 0;
    /// Cancels a request that is still pending.
    void PlaySelectedChallenge();

    const std::vector<Ref<DailyChallengesSlot>>& GetSlots() const { return slots; }
    /// -1 when none is selected.
    int GetSelectedSlotIndex() const { return selectedSlotIndex; }
    int GetSelectedMonthChallengesCount() const { return selectedMonthChallengesCount; }
    Engine::DateTime GetSelectedMonthFirstDay() const { return selectedMonthFirstDay; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDisabled() override { requestPlayCts.Cancel(); }

    /// Dates the slots, and shows the first `dayCount` of `challengeStates` on them.
    void FillSlots(int year, int month, int dayCount);
    /// Moves the mark and names the day on the button, after its cost or `freePrefix`. False when it selects nothing.
    bool Select(int slotDay, bool instant, std::string_view freePrefix = {});

    DailyChallenges::MonthStates challengeStates{};

private:
    bool HasSlotFor(int day) const;

    std::vector<Ref<DailyChallengesSlot>> slots;
    Ref<Engine::Label> playBtnText;

    Engine::DateTime selectedMonthFirstDay;
    int selectedMonthChallengesCount = 0;
    int selectedSlotIndex = -1;
    CancellationSource requestPlayCts;
};

/// The plain calendar, which starts with today selected.
class DailyChallengesPanel final : public DailyChallengesPanelBase {
    ENGINE_TYPE(DailyChallengesPanel, DailyChallengesPanelBase);

public:
    /// The days get the states of the current month, whichever is shown.
    void DisplayMonth(int year, int month) override;
    void SelectSlot(int slotDay, bool instant) override { Select(slotDay, instant); }

protected:
    void OnStarted() override;

private:
    Ref<PavroCalender> calender;
};

/// The full calendar: it selects the latest playable day, drives a month panel, and hides its play button for as long
/// as anyone disables that.
class DailyChallengesCalendarPanel final : public DailyChallengesPanelBase {
    ENGINE_TYPE(DailyChallengesCalendarPanel, DailyChallengesPanelBase);

public:
    void DisplayMonth(int year, int month) override;
    void SelectSlot(int slotDay, bool instant) override;

    void AddPlayButtonDisabler(std::string_view id) { playButtonDisablers.AddController(id); }
    void RemovePlayButtonDisabler(std::string_view id) { playButtonDisablers.RemoveController(id); }

    int GetSelectedMonthCompletedChallengesCount() const { return selectedMonthCompletedChallengesCount; }

protected:
    void OnCreated() override;

private:
    void HidePlayButton();
    void ShowPlayButton();

    Ref<PavroCalendar> calendar;
    /// Optional.
    Ref<DailyChallengesMonthPanel> monthPanel;
    Ref<KUI::UIElement> playBtnUIE;
    Ref<MotionFactory::SimpleMotionController> playBtnChangeMotion;
    std::string normalPlayBtnPrefix;

    int selectedMonthCompletedChallengesCount = 0;
    ControlReceiver playButtonDisablers;
};

}
