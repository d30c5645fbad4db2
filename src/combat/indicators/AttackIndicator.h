#pragma once

#include "core/Core.h"

namespace PavroKit::MotionFactory {
class VisibilityMotionController;
}

namespace PavroKit {

/// Where an indicator lies and how large it is; every indicator class has a record of its own.
struct AttackIndicatorData {
    virtual ~AttackIndicatorData() = default;
};

/// A telegraph on the ground that shows where an attack will land, and fills up until it does.
class AttackIndicator : public Component {
    ENGINE_TYPE(AttackIndicator, Component);

public:
    /// `data` is the record of the indicator's own class.
    virtual void Initialize(const AttackIndicatorData& data) = 0;

    void Show(bool immediate);
    /// Stops the charge. `hideAction` runs once, when the hide has completed.
    void Hide(bool immediate, Callback<Ref<AttackIndicator>> hideAction = nullptr);

    void StartCharging(float duration);
    void StopCharging();
    bool IsCharging() const { return chargeEnum.IsRunning(); }

protected:
    virtual void OnStartCharging() {}
    /// `t` runs from 0 to just below 1.
    virtual void OnCharging([[maybe_unused]] float t) {}
    virtual void OnCompleteCharging() {}

private:
    void OnHidden();
    Routine Charge(float duration);

    Ref<MotionFactory::VisibilityMotionController> motionController;

    RoutineHandle chargeEnum;
    Callback<Ref<AttackIndicator>> onHideAction;
};

}
