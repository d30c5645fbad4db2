/*
 * Measures between the object that owns the player's health and the target, and fails when the
 * scene has no player health.
 */
#include "combat/conditions/PlayerDistanceCondition.h"

#include "combat/actors/SceneReferences.h"
#include "combat/health/Healthy.h"

namespace PavroKit {

ENGINE_DESCRIBE(PlayerDistanceCondition) {
    ENGINE_FIELD(target);
}

bool PlayerDistanceCondition::PerformCheck() {
    const Ref<Healthies::Healthy>& player = SceneReferences::PlayerHealthy();
    return player && IsDistanceValid(player->Owner(), target);
}

}
