#pragma once

#include "core/Core.h"
#include "core/easing/Easing.h"

namespace Engine {
class Label;
}

namespace PavroKit {
class SectionedSlider;
}

namespace PavroKit::MetaGame {

/// A month's completed challenges as a bar, with a chest at each reward day.
class DailyChallengesMonthPanel final : public Component {
    ENGINE_TYPE(DailyChallengesMonthPanel, Component);

public:
    void DisplayMonth(int year, int month);
    /// An animated change that ends exactly on a reward day opens its chest and grants its reward, whatever the last
    /// flag says.
    void SetMonthProgress(int completedChallenges, int totalDays, bool instant, bool giveRewardIfFound = false);

    const Ref<SceneObject>& GetMonthProgressTXTTransform() const;

    /// With the entry's index among the reward days, just before its reward is credited.
    Event<int> OnRewardDayReached;

private:
    bool HasChest(int entry) const;
    void SetChestOpen(int entry, bool isOpen) const;
    Routine AnimateProgress(float target, std::optional<int> reachedEntry);

    Ref<SectionedSlider> monthProgressSlider;
    Ref<Engine::Label> monthProgressTXT;
    // One of each for every reward day.
    std::vector<Ref<SceneObject>> closedChests;
    std::vector<Ref<SceneObject>> openedChests;
    std::vector<Ref<Engine::Label>> chestsRequiredCount;
    std::string monthProgressTotalDaysPrefix;
    float monthProgressAnimationDuration = 0.75f;
    EasingType motionProgressEasing;

    int monthChallengesCount = 31;
};

}
