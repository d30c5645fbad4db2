// What the home scene knows of the levels.
#pragma once

#include "core/Core.h"

namespace Engine {
class Label;
}

namespace PavroKit {

class GameLevelsGroup;

/// What the play button is bound to.
class StartLatestLevelTest final : public Component {
    ENGINE_TYPE(StartLatestLevelTest, Component);

public:
    /// Starts the first group's first level that has not been won, or else its last.
    void StartLatestLevel();
};

/// Shows the number of a group's next win.
class LevelGroupNextClearNumberText final : public Component {
    ENGINE_TYPE(LevelGroupNextClearNumberText, Component);

protected:
    void OnStarted() override;

private:
    /// None stands for the game's first group.
    Ref<GameLevelsGroup> levelsGroup;
    Ref<Engine::Label> text;
    std::string textPrefix;
    std::string textPostfix;
};

}
