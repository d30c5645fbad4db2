#pragma once

#include "core/settings/SettingsModule.h"

namespace PavroKit {

/// Follows `BasicProgressManager` to the level from which the player is to be asked for a store review.
class GameReviewPrompt {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// The place for a store's review flow. No store is linked in, so it presents nothing.
    static void ShowPrompt() {}
    /// Whether the save says that such a flow has been shown.
    static bool PromptShown();
};

/// Gives the review prompt a place in the scene, for the whole launch.
class GameReviewPromptBridge final : public Component {
    ENGINE_TYPE(GameReviewPromptBridge, Component);
};

class GameReviewPromptSettings final : public SettingsModule {
    ENGINE_TYPE(GameReviewPromptSettings, SettingsModule);

public:
    int Priority() const override { return 7; }
    std::string_view Name() const override { return "Mobile/Game Review Prompt"; }
    std::string_view Description() const override { return "Displays a review prompt for users to rate your game."; }

    bool Enabled = false;
    /// The prompt is due after this level and after every later one; never, for 0.
    int Level = 0;
    /// For a review flow that has to fetch its data ahead of the prompt.
    bool GetReviewInfoOnLevelStart = true;
};

}
