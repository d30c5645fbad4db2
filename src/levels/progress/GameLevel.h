#pragma once

#include "core/assets/IdentifiableScriptableObject.h"
#include "core/saving/IResettable.h"
#include "core/variables/PavroVariable.h"

namespace PavroKit {

enum class LevelEndState { Win = 0, Fail = 1, Quit = 2 };

/// An entry of the game's list of levels: one level, or a group of them.
class GameLevelBase : public IdentifiableScriptableObject {
    ENGINE_TYPE(GameLevelBase, IdentifiableScriptableObject);

protected:
    GameLevelBase() = default;
};

/// A scene to play, and how often it has been won.
class GameLevel : public GameLevelBase, public IResettable {
    ENGINE_TYPE(GameLevel, GameLevelBase);

public:
    const std::string& SceneName() const { return sceneName.Value(); }

    bool IsCleared() const { return ClearsCount() > 0; }
    int ClearsCount() const { return clearsCount; }
    void SetClearsCount(int count);

    /// Keeps the clears count.
    void ResetSavedData() override { OnResetSavedData(); }

protected:
    void OnEnabled() override;
    virtual void LoadSavedData();
    virtual void OnInitialize() {}
    virtual void OnResetSavedData() {}

private:
    std::string ClearsCountSaveKey() const { return "GAME_LEVEL_" + ID() + "_CLEARS_COUNT"; }

    PavroString sceneName;

    int clearsCount = 0;
};

/// A campaign: levels to be won in order.
class GameLevelsGroup final : public GameLevelBase {
    ENGINE_TYPE(GameLevelsGroup, GameLevelBase);

public:
    const std::vector<Ref<GameLevel>>& Levels() const { return levels; }
    /// The first that has never been won; none when all have.
    Ref<GameLevel> GetLatestLevel() const;
    int GetTotalClears() const;

private:
    std::vector<Ref<GameLevel>> levels;
};

}
