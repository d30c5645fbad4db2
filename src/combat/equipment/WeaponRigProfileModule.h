/*
 * Declares an equipment module that pairs a handler for equipped weapons with a list of profiles
 * and a map that finds a constraints profile by its string key without a scan. The look-at
 * controller is only forward-declared here, so source that calls into it needs its full
 * definition.
 */
#pragma once

#include "combat/equipment/CharacterEquipment.h"
#include "combat/rigs/WeaponRigConstraintsProfile.h"

namespace PavroKit {
class AnimationRigLookAtController;
}

namespace PavroKit::RPG {

/// Tunes the character's look-at rig for each weapon as it is equipped.
class WeaponRigProfileModule final : public CharacterEquipmentModule {
    ENGINE_TYPE(WeaponRigProfileModule, CharacterEquipmentModule);

public:
    using WeaponContstraintProfile = WeaponProfile;

protected:
    void OnInitialize() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnWeaponEquipped(const Ref<Weaponry::Weapon>& weapon, const Ref<Equipment>& piece);
    void LogError(std::string_view message) const;

    std::vector<WeaponContstraintProfile> weaponConstraintProfiles;

    /// By original id.
    std::unordered_map<std::string, Ref<WeaponRigConstraintsProfile>> weaponProfile;
    Ref<AnimationRigLookAtController> animationRigLookAtController;
};

}
