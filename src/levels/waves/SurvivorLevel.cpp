#include "levels/waves/SurvivorLevel.h"

#include "levels/spawning/EnemiesSet.h"

namespace PavroKit::GameTemplates::Action {

ENGINE_DESCRIBE(EnemiesGenerator) {}

ENGINE_DESCRIBE(ManualWavesEnemiesGenerator::EnemyData) {
    ENGINE_FIELD(enemySlot);
    ENGINE_FIELD(maxLiveCount).Range(0, 1000);
    ENGINE_FIELD(durationToReachMaxCount);
}

ENGINE_DESCRIBE(ManualWavesEnemiesGenerator::Wave) {
    ENGINE_FIELD(duration).Range(1, 86400);
    ENGINE_FIELD(enemies);
}

ENGINE_DESCRIBE(ManualWavesEnemiesGenerator) {
    ENGINE_FIELD(waves).NotEmpty();
}

ENGINE_DESCRIBE(SurvivorLevel) {
    ENGINE_FIELD(enemiesSet);
    ENGINE_FIELD(enemiesGenerator);
}

}
