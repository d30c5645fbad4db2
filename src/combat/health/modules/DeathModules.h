// The modules that switch an actor's other parts off when it dies, and on again when it revives.
#pragma once

#include "combat/health/Healthy.h"

namespace Engine {
class NavAgent;
}

namespace PavroKit {
class PavroOutline;
}

namespace PavroKit::CharacterControls {
class ICharacterController;
}

namespace PavroKit::Healthies {

/// A module that hears of death and revive, and so stays enabled in between.
class DeathReactionModule : public HealthyModule {
    ENGINE_TYPE(DeathReactionModule, HealthyModule);

public:
    bool DisableOnDeath() const final { return false; }

protected:
    void OnEnabled() override;

    virtual void OnDeath() = 0;
    virtual void OnRevive() = 0;
};

/// A reaction to death that a revive may undo, also one that happened while the module was disabled.
class RevertibleDeathModule : public DeathReactionModule {
    ENGINE_TYPE(RevertibleDeathModule, DeathReactionModule);

protected:
    void OnEnabled() override;

    /// Does what death calls for, or undoes it.
    virtual void ApplyState(bool dead) = 0;

    /// Each kind lists it under a name of its own.
    bool revertOnRevive = true;

private:
    void OnDeath() final;
    void OnRevive() final;

    bool hasActed = false;
};

/// Pauses every control category of the actor while it is dead.
class DisableControlsOnDeathModule final : public DeathReactionModule {
    ENGINE_TYPE(DisableControlsOnDeathModule, DeathReactionModule);

    void OnInitialize() override;
    void OnDeath() override { ToggleControls(false); }
    void OnRevive() override { ToggleControls(true); }
    void ToggleControls(bool on);

    Ref<CharacterControls::ICharacterController> characterController;
};

/// Takes the scene's joystick away while the actor is dead.
class DisableJoystickOnDeathModule final : public DeathReactionModule {
    ENGINE_TYPE(DisableJoystickOnDeathModule, DeathReactionModule);

    void OnDeath() override;
    void OnRevive() override;
};

/// Switches the actor's navigation agent off, so that the living no longer steer round it.
class DisableAgentOnDeathModule final : public RevertibleDeathModule {
    ENGINE_TYPE(DisableAgentOnDeathModule, RevertibleDeathModule);

    void OnInitialize() override;
    void ApplyState(bool dead) override;

    Ref<Engine::NavAgent> agent;
};

class SetSceneObjectsActiveStateOnDeathModule final : public RevertibleDeathModule {
    ENGINE_TYPE(SetSceneObjectsActiveStateOnDeathModule, RevertibleDeathModule);

    void ApplyState(bool dead) override;

    std::vector<Ref<SceneObject>> sceneObjects;
    bool stateOnDeath = false;
};

/// Switches an outline off while the actor is dead.
class OutlineControllerModule final : public DeathReactionModule {
    ENGINE_TYPE(OutlineControllerModule, DeathReactionModule);

    void OnInitialize() override;
    void OnDeath() override;
    void OnRevive() override;

    Ref<PavroOutline> outline;
    bool disableOutlineOnDeath = true;
    bool enableOutlineOnRevive = true;
};

/// Passes its owner's death on to the `HealthiesTracker`.
class GloballyTrackDeath final : public HealthyModule {
    ENGINE_TYPE(GloballyTrackDeath, HealthyModule);

public:
    bool DisableOnDeath() const override { return false; }

private:
    void OnEnabled() override;
    void OnDeath(Healthy& dead, const HitInfo& killHit);
};

}
