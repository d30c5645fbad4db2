#pragma once

#include "economy/daily/DailyChallenges.h"
#include "presentation/controls/PavroCalendar.h"

namespace PavroKit {
class KButton;
namespace KUI {
class KUIElementBase;
}
}

namespace PavroKit::MetaGame {

/// One day of the challenge calendar. It can be clicked while it is playable and not selected.
class DailyChallengesSlot final : public PavroCalnderSlot {
    ENGINE_TYPE(DailyChallengesSlot, PavroCalnderSlot);

public:
    /// Also takes the selection mark away.
    void SetDate(int newYear, int newMonth, int newDay) override;
    void SetState(ChallengeState state);
    void SetSelectedState(bool isSelected, bool instant);

    /// With its day.
    Event<int> OnSelect;

protected:
    void OnCreated() override;

private:
    /// Looked up each time, because a panel fills a slot before it activates it.
    Ref<KButton> MyButton() const;
    Color NumberColor() const;

    Ref<KUI::KUIElementBase> selectedUIE;
    Ref<SceneObject> activeGO;
    Ref<SceneObject> todayActiveGO;
    Ref<SceneObject> notAvailableGO;
    Ref<KUI::KUIElementBase> completedKUIE;
    Ref<Engine::Label> numberTXT;
    Color activeNumberColor;
    Color todayNumberColor;
    Color completedNumberColor;
    Color notAvailableNumberColor;

    ChallengeState myState = ChallengeState::Playable;
};

}
