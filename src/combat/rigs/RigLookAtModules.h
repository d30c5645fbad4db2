#pragma once

#include "combat/animation/CharacterAnimator.h"

namespace PavroKit {
class AnimationRigLookAtController;
}

namespace PavroKit::Weaponry {
class Weapon;
class WeaponAutoAttacking;
}

namespace PavroKit::CharacterControls {

class CharacterCombat;

/// The base of the modules that point a character's look-at rig at what it fights.
class RigLookAtModule : public CharacterAnimatorModule {
    ENGINE_TYPE(RigLookAtModule, CharacterAnimatorModule);

protected:
    RigLookAtModule() = default;

    /// Looks on the host's object, and logs under `logTag` what is missing there.
    void FindComponents(std::string_view logTag);
    bool CanWork() const { return characterCombat && rigLookAtController; }

    Ref<CharacterCombat> characterCombat;
    Ref<AnimationRigLookAtController> rigLookAtController;
};

/// Aims at the combat host's point of interest.
class RigLookAtCombatPointOfInterest final : public RigLookAtModule {
    ENGINE_TYPE(RigLookAtCombatPointOfInterest, RigLookAtModule);

protected:
    void OnInitialize() override { FindComponents("Rig Look At Combat Point Of Interest"); }
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static constexpr int idHash = Engine::StringHash("RigLookAtCombatPointOfInterest");

    void SetLooking(bool looking);

    Ref<SceneObject> pointOfInterestTransform;
    bool onlyLookWhileAggressive = true;
};

/// Aims at the target of the auto-attacking weapon that was equipped last.
class RigLookAtWeaponAttackTarget final : public RigLookAtModule {
    ENGINE_TYPE(RigLookAtWeaponAttackTarget, RigLookAtModule);

protected:
    void OnInitialize() override { FindComponents("Rig Look At Weapon Attack Target"); }
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static constexpr int idHash = Engine::StringHash("RigLookAtWeaponAttackTarget");

    void OnWeaponEquip(const Ref<Weaponry::Weapon>& weapon);
    void OnWeaponUnequip(const Ref<Weaponry::Weapon>& weapon);
    void UpdateTarget();

    Ref<Weaponry::WeaponAutoAttacking> curWeapon;
};

}
