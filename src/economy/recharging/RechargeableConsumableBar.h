#pragma once

#include "economy/bars/ConsumableUIBar.h"
#include "engine/time/DateTime.h"

namespace PavroKit::Consumables {
class RechargeableConsumable;
}

namespace PavroKit::Consumables::UI {

/// A bar that also shows the recharge cap, how much of it is filled, and the countdown to the next unit.
class RechargeableConsumableBar final : public ConsumableUIBar {
    ENGINE_TYPE(RechargeableConsumableBar, ConsumableUIBar);

public:
    /// The slider follows also while the amount does not.
    void OnDisplayValueChange(float value) override;
    void UpdateAmountTxt() override;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void RefreshTimer();
    void ShowCountdown(Engine::TimeSpan remaining);
    void ShowFill(float value);

    bool showRechargeCap = true;
    Ref<Engine::Slider> fillSlider;
    bool showTimer = true;
    Ref<SceneObject> timerGO;
    Ref<Engine::Label> timerTxt;
    std::string maxValuePrefix = "<size=80%>";

    Ref<RechargeableConsumable> consumable;
};

}
