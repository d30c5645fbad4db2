#pragma once

#include "core/assets/PavroAsset.h"
#include "core/variables/PavroVariable.h"

namespace PavroKit::AI3 {
class Enemy;
}

namespace PavroKit::GameTemplates::Action {

/// The enemies of a level, by the slot names that its waves use. It holds them from the first `Load` to the last
/// `Release`.
class EnemiesSet final : public DataAsset {
    ENGINE_TYPE(EnemiesSet, DataAsset);

public:
    struct EnemyData {
        ENGINE_RECORD(EnemyData);

        PavroString slot;
        PavroAsset<AI3::Enemy> enemy;
    };

    struct LoadedEnemyData {
        Ref<AI3::Enemy> enemy;
        std::string slot;
    };

    void Load();
    void Release();

    /// None, with an error, while it is not loaded.
    const std::vector<LoadedEnemyData>* EnemiesData() const;
    /// Of two entries for one slot, the first counts.
    bool TryGetEnemyBySlot(std::string_view slot, Ref<AI3::Enemy>& enemy) const;
    /// The slots as content writes them, also before it is loaded; none when a variable names one of them.
    std::optional<std::vector<std::string>> AuthoredSlots() const;

private:
    std::vector<EnemyData> enemiesData;

    std::vector<LoadedEnemyData> loadedEnemies;
    int loaders = 0;
};

}
