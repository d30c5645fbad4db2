#pragma once

#include "levels/progress/GameLevel.h"

namespace PavroKit::GameTemplates::Action {

class EnemiesSet;

/// Where a level's waves come from.
class EnemiesGenerator : public DataAsset {
    ENGINE_TYPE(EnemiesGenerator, DataAsset);

protected:
    EnemiesGenerator() = default;
};

/// Waves that are written out one by one.
class ManualWavesEnemiesGenerator final : public EnemiesGenerator {
    ENGINE_TYPE(ManualWavesEnemiesGenerator, EnemiesGenerator);

public:
    struct EnemyData {
        ENGINE_RECORD(EnemyData);

        /// A slot of the level's `EnemiesSet`.
        PavroString enemySlot;
        int maxLiveCount = 0;
        float durationToReachMaxCount = 0;
    };

    struct Wave {
        ENGINE_RECORD(Wave);

        /// In seconds.
        int duration = 45;
        std::vector<EnemyData> enemies;
    };

    const std::vector<Wave>& Waves() const { return waves; }

private:
    std::vector<Wave> waves;
};

/// A level that is won by outlasting its waves.
class SurvivorLevel final : public GameLevel {
    ENGINE_TYPE(SurvivorLevel, GameLevel);

public:
    const Ref<Action::EnemiesSet>& EnemiesSet() const { return enemiesSet; }
    const Ref<Action::EnemiesGenerator>& EnemiesGenerator() const { return enemiesGenerator; }

private:
    Ref<Action::EnemiesSet> enemiesSet;
    Ref<Action::EnemiesGenerator> enemiesGenerator;
};

}
