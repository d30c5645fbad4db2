/*
 * Counts an enabled enemy as one dependant of its stats container, if it has one. Enabling and
 * disabling must stay paired on the same container, or its count drifts.
 */
#include "ai/agents/Enemy.h"

#include "combat/stats/StatsContainer.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(Enemy) {
    ENGINE_FIELD(isBoss);
    ENGINE_FIELD(externalStatsContainer);
}

void Enemy::OnEnabled() {
    Base::OnEnabled();
    if (externalStatsContainer)
        externalStatsContainer->AddDependant();
}

void Enemy::OnDisabled() {
    Base::OnDisabled();
    if (externalStatsContainer)
        externalStatsContainer->RemoveDependant();
}

}
