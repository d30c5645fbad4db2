#pragma once

#include "core/Core.h"

namespace PavroKit::KUI {
class UIElement;
}

namespace PavroKit::MetaGame {

class DailyChallengesCalendarPanel;
class DailyChallengesMonthPanel;

/// On the return from a completed challenge, flies a check mark from its day to the month's progress. It must start
/// after the calendar panel.
class DCCompletedPanelAnimation final : public Component {
    ENGINE_TYPE(DCCompletedPanelAnimation, Component);

protected:
    void OnStarted() override;
    void OnDisabled() override;

private:
    Routine Celebrate(int day);
    Routine FlyCheckMark(Vec3 from, Vec3 to);

    Ref<DailyChallengesCalendarPanel> dailyChallengesCalendarPanel;
    /// Optional; without it the check mark stays on its day.
    Ref<DailyChallengesMonthPanel> dailyChallengesMonthPanel;
    Ref<KUI::UIElement> completedAnimationCheckMark;
    float checkMarkMovementDuration = 0.75f;

    bool isPlaying = false;
};

}
