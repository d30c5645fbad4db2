/*
 * Spreads a volley of up to `shotsCount` shots over the nearest living targets in range. The
 * target passed in is ignored: after the shoot delay the volley takes its own list from the
 * detector, then goes round it, firing through the inherited `PerformAttackAction`.
 */
#include "combat/weapons/MagicStaffAutoAttacking.h"

#include "combat/fighting/TargetsDetectorModule.h"
#include "combat/health/Healthy.h"
#include "core/actors/ComponentProvider.h"

namespace PavroKit::Weaponry {

using Healthies::Healthy;

ENGINE_DESCRIBE(MagicStaffAutoAttacking) {
    ENGINE_FIELD(shotsCount).Range(0, 1000);
    ENGINE_FIELD(shotsInterval);
}

void MagicStaffAutoAttacking::StartAttackingTarget(const Ref<Healthy>&) {
    StartRoutine(Volley());
}

Routine MagicStaffAutoAttacking::Volley() {
    AnimateAttack();
    co_await Engine::Seconds(shootDelay);

    // Volleys may overlap, so each has a list of its own.
    const std::vector<Ref<Healthy>> tempTargets = NearestTargets();
    const auto isAlive = [](const Ref<Healthy>& target) { return target && !target->IsDead(); };

    int shotsMade = 0;
    // With 3 shots and targets A and B, the order is A, B, A. This check also ends the volley once
    // all are dead; without it the inner loop would skip everyone, never wait, and spin for ever.
    while (std::ranges::any_of(tempTargets, isAlive)) {
        for (const Ref<Healthy>& target : tempTargets) {
            if (!isAlive(target))
                continue;
            PerformAttackAction(target);
            if (++shotsMade >= shotsCount)
                co_return;
            co_await Engine::Seconds(shotsInterval);
        }
    }
}

std::vector<Ref<Healthy>> MagicStaffAutoAttacking::NearestTargets() const {
    std::vector<Ref<Healthy>> targets;
    for (const Ref<Engine::Collider>& collider : targetsDetector->GetSortedDetectedColliders()) {
        if (!collider)
            continue;
        // Stopping at the first collider out of range relies on the detector sorting by distance,
        // nearest first.
        if (std::ssize(targets) >= shotsCount || !IsInRange(*collider->Owner()))
            break;
        if (auto healthy = ComponentProvider::GetComponent<Healthy>(collider->Owner()))
            targets.push_back(std::move(healthy));
    }
    return targets;
}

}
