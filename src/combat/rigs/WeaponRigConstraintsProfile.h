#pragma once

#include "core/Core.h"

namespace PavroKit {

namespace RPG {
class Equipment;
}

struct RigConstraintProperties {
    ENGINE_RECORD(RigConstraintProperties);

    std::string name;
    float weight = 0;
    /// Euler degrees.
    Vec3 offset;
};

/// How a look-at rig holds one kind of weapon.
class WeaponRigConstraintsProfile final : public DataAsset {
    ENGINE_TYPE(WeaponRigConstraintsProfile, DataAsset);

public:
    /// One for each of the rig controller's constraints, in their order.
    const std::vector<RigConstraintProperties>& Properties() const { return rigConstraintProperties; }

private:
    std::vector<RigConstraintProperties> rigConstraintProperties;
};

/// The weapons that share a profile.
struct WeaponProfile {
    ENGINE_RECORD(WeaponProfile);

    std::vector<Ref<RPG::Equipment>> Weapons;
    Ref<WeaponRigConstraintsProfile> RigConstraintsProfile;
};

/// Only holds profiles; `WeaponRigProfileModule` is what applies them.
class WeaponsProfileSetter final : public Component {
    ENGINE_TYPE(WeaponsProfileSetter, Component);

    std::vector<WeaponProfile> weaponProfiles;
};

}
