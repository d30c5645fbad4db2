/*
 * Switches the look-at rig to a weapon's constraints profile when that weapon is equipped.
 * Initialization flattens the profiles into a map by original ID, and the equip event, heard only
 * while the module is enabled, looks the piece up there.
 */
#include "combat/equipment/WeaponRigProfileModule.h"

#include "combat/rigs/LookAtControllers.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(WeaponRigProfileModule) {
    ENGINE_FIELD(weaponConstraintProfiles);
}

void WeaponRigProfileModule::OnInitialize() {
    animationRigLookAtController = characterEquipment->GetComponent<AnimationRigLookAtController>();
    // Leaving here keeps the map empty, so OnWeaponEquipped finds no profile and doesn't reach the
    // missing controller.
    if (!animationRigLookAtController)
        return LogError("There is no look-at rig controller on its object.");

    // A weapon listed in several profiles keeps the first one; each further one is logged and
    // ignored.
    for (const WeaponContstraintProfile& profile : weaponConstraintProfiles)
        for (const Ref<Equipment>& piece : profile.Weapons)
            if (piece && !weaponProfile.emplace(piece->OriginalID(), profile.RigConstraintsProfile).second)
                LogError(fmt::format("The weapon ({}) has more than one profile.", piece->OriginalID()));
}

void WeaponRigProfileModule::OnEnabled() {
    characterEquipment->OnWeaponEquipped().Add(this, &WeaponRigProfileModule::OnWeaponEquipped);
}

void WeaponRigProfileModule::OnDisabled() {
    characterEquipment->OnWeaponEquipped().Remove(this);
}

void WeaponRigProfileModule::OnWeaponEquipped(const Ref<Weaponry::Weapon>&, const Ref<Equipment>& piece) {
    // The equipped piece is an instance, hence the lookup by its original's ID. A weapon without a
    // profile leaves the rig's current constraints in place.
    if (const auto found = weaponProfile.find(piece->OriginalID()); found != weaponProfile.end())
        animationRigLookAtController->SetConstraintsProperties(found->second);
}

void WeaponRigProfileModule::LogError(std::string_view message) const {
    PavroDebugger::Log("Weapon Rig Profile Module", message, LogType::Error, characterEquipment.Get());
}

}
