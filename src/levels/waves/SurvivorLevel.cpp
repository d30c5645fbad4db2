/*
 * Describes the authored fields of survivor levels and their waves, and checks the two assets of a
 * level against each other. The check compares the enemy slots named in the waves with those of
 * the level's EnemiesSet, without loading any enemy.
 */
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
    // The wave manager would skip an enemy whose slot the set lacks, and a wave of them would bring no one.
    type.Check([](const SurvivorLevel& level, const Engine::Report& report) {
        const auto generator = level.enemiesGenerator.As<ManualWavesEnemiesGenerator>();
        const auto slots = level.enemiesSet ? level.enemiesSet->AuthoredSlots() : std::nullopt;
        // There is nothing to compare without manual waves or a set, or when a variable names one
        // of the set's slots, since the full list is then unknown.
        if (!generator || !slots)
            return;
        for (std::size_t wave = 0; wave < generator->Waves().size(); ++wave) {
            const auto& enemies = generator->Waves()[wave].enemies;
            for (std::size_t enemy = 0; enemy < enemies.size(); ++enemy) {
                const PavroString& slot = enemies[enemy].enemySlot;
                // A slot taken from a variable is passed over, as its value here need not be the
                // one in play. Each fixed slot that has no match gets its own report, with the
                // path to the entry.
                if (slot.ValueType() == PavroVariableValueType::Value &&
                    std::ranges::find(*slots, slot.Value()) == slots->end())
                    report(fmt::format("enemiesGenerator.waves[{}].enemies[{}].enemySlot", wave, enemy),
                           fmt::format("{} has no slot '{}'; its slots are {}", level.enemiesSet->Name(), slot.Value(),
                                       fmt::join(*slots, ", ")));
            }
        }
    });
}

}
