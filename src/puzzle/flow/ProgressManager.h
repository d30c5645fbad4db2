#pragma once

#include "core/settings/SettingsModule.h"
#include "engine/scene/Scenes.h"

namespace PavroKit::Puzzle {

class Campaign;

class GameProgressManagerSettings final : public SettingsModule {
    ENGINE_TYPE(GameProgressManagerSettings, SettingsModule);

public:
    int Priority() const override { return 0; }
    std::string_view Name() const override { return "Game Specific/Progress Manager"; }
    std::string_view Description() const override { return "Progress Manager"; }

    Ref<Campaign> campaign;
};

/// Remembers where the player is in the puzzle's campaign, and starts that level in any scene that can play it.
class ProgressManager {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// Counts on when the campaign starts again.
    static int CurrentLevelNumber();
    static int CurrentLevelAttemptNumber();
    /// The section being played, or concluded, in the current level.
    static int CurrentLevelSectionIndex();
    static int GetLevelIndex(int levelNumber);

    /// A fresh start of another number moves on in the campaign. Cleared tutorials are skipped.
    static void StartLevel(int levelNumber, int sectionIndex, bool freshStart);
    static void RestartLevel();
    static void StartNextLevel();

    /// A lost section is not resumed at the next visit with its whole time again: the level is retried then, as the
    /// lost section's popup would have it retried, unless extra time resumes the section first. A won section whose
    /// celebration was cut short is not to be played again: the next visit concludes it as won.
    static void SectionConcluded(bool won);
    static void SectionResumed();
    static void SectionCompleted();
    /// Stores the next level, and stays on this one until `StartNextLevel`.
    static void LevelCompleted();
    static void MarkTutorialCleared(int levelNumber);

private:
    static void OnSceneLoaded(const Engine::SceneInfo& scene, Engine::LoadMode mode);
};

}
