#pragma once

#include "combat/weapons/RangedWeaponAutoAttacking.h"

namespace PavroKit::Weaponry {

/// Deals each attack's shots out in turn among the nearest targets in range.
class MagicStaffAutoAttacking final : public RangedWeaponAutoAttacking {
    ENGINE_TYPE(MagicStaffAutoAttacking, RangedWeaponAutoAttacking);

protected:
    void StartAttackingTarget(const Ref<Healthies::Healthy>& target) override;

private:
    Routine Volley();
    std::vector<Ref<Healthies::Healthy>> NearestTargets() const;

    int shotsCount = 3;
    float shotsInterval = 0.15f;
};

}
