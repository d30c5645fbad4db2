#pragma once

#include "core/variables/PavroVariable.h"

namespace PavroKit::CharacterControls {
class BodyRotationModule;
}

namespace PavroKit::Weaponry {

class Weapon;

/// Something that a weapon does on an input, from its start until it is completed or interrupted.
class WeaponAction : public Engine::Described {
    ENGINE_TYPE(WeaponAction, Engine::Described);

public:
    void Initialize(Ref<Weapon> owningWeapon);
    virtual void OnDestroyed() {}

    bool IsPerforming() const { return isPerforming; }
    virtual bool CanPerform();
    /// Starts a performance, and says whether it could.
    bool PerformanceInputDown();
    void PerformanceInputReleased() { OnPerformanceInputReleased(); }
    /// False when it was not performing.
    bool InterruptPerformanceOrder();
    void CompletePerformance();

    const Callback<>& Completed() const { return completed; }
    void SetCompleted(Callback<> callback) { completed = std::move(callback); }

protected:
    virtual void OnInitialize() {}
    virtual void OnPerformanceInputReleased() = 0;
    virtual void StartPerformance() = 0;
    virtual void InterruptPerformance() = 0;

    Ref<Weapon> weapon;
    /// May be none.
    Ref<CharacterControls::BodyRotationModule> bodyRotationModule;

private:
    bool isPerforming = false;
    Callback<> completed;
};

/// Content writes just the list.
struct WeaponActionsContainer {
    ENGINE_RECORD(WeaponActionsContainer);

    std::vector<std::shared_ptr<WeaponAction>> actions;
};

/// A named place for one of a weapon's actions.
struct WeaponActionCategory {
    ENGINE_RECORD(WeaponActionCategory);

    /// The container's first action, or none.
    WeaponAction* Action() const {
        return actionContainer.actions.empty() ? nullptr : actionContainer.actions[0].get();
    }

    PavroString categoryName;
    WeaponActionsContainer actionContainer;
};

}
