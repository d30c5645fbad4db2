/*
 * Describes the rig profile types to the engine field by field, so that weapons can be grouped
 * with one shared list of named, weighted constraint offsets.
 */
#include "combat/rigs/WeaponRigConstraintsProfile.h"

#include "combat/items/Equipment.h"

namespace PavroKit {

ENGINE_DESCRIBE(RigConstraintProperties) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(weight);
    ENGINE_FIELD(offset);
}

ENGINE_DESCRIBE(WeaponRigConstraintsProfile) {
    type.Menu("Pavro Kit/Weaponry/Animations/Weapon Rig Constraints Profile");
    ENGINE_FIELD(rigConstraintProperties);
}

ENGINE_DESCRIBE(WeaponProfile) {
    ENGINE_FIELD(Weapons);
    ENGINE_FIELD(RigConstraintsProfile);
}

ENGINE_DESCRIBE(WeaponsProfileSetter) {
    ENGINE_FIELD(weaponProfiles);
}

}
