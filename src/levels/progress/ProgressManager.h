#pragma once

#include "core/settings/SettingsModule.h"
#include "levels/progress/GameLevel.h"

namespace PavroKit {

class LevelEndHandler;
class ScriptableFloat;

class ProgressManagerSettings final : public SettingsModule {
    ENGINE_TYPE(ProgressManagerSettings, SettingsModule);

public:
    std::string_view Name() const override { return "Progression/Progress Manager"; }
    std::string_view Description() const override { return "Handle how the game moves from one level to another."; }

    std::vector<Ref<GameLevelBase>> levels;
    /// Optional mirrors of the two counters.
    Ref<ScriptableFloat> runsCount;
    Ref<ScriptableFloat> clearsCount;
    // For tools; the game does not read them.
    int levelScenesStartBuildIndex = 2;
    Ref<GameLevel> editorLevel;
};

/// Opens one level at a time and ends it with a win, a fail or a quit. The opened level is saved until it concludes, so
/// that the next launch can resume it.
///
/// A level's number is its place, from 1, in its group or else in the settings.
class ProgressManager {
public:
    using OpenEvent = Event<Ref<GameLevel>, int>;
    using EndEvent = Event<Ref<GameLevel>, int, LevelEndState>;

    /// Start-up hook, before the first scene.
    static void Initialize();

    static std::span<const Ref<GameLevelBase>> Levels();
    static const std::vector<Ref<GameLevelsGroup>>& LevelGroups();
    static int RunsCount();

    static bool IsInLevel() { return bool(OpenedLevel()); }
    static const Ref<GameLevel>& OpenedLevel();
    static int OpenedLevelVisitNumber();
    static bool HasSavedLevel();

    /// Counts a visit and a run, unless another level was left unconcluded.
    static void StartLevel(Ref<GameLevel> level);
    static bool StartSavedLevel();

    // The scene's `LevelEndHandler` sees each ending first, and may call it off.
    static void WinOpenedLevel();
    static void FailOpenedLevel();
    static void QuitOpenedLevel();
    static void SetLevelEndHandler(Ref<LevelEndHandler> handler);
    /// The last step of every ending.
    static void ConcludeLevel(LevelEndState state);

    static OpenEvent& OnLevelAboutToOpen();
    /// On the first frame of the level's scene.
    static OpenEvent& OnLevelOpened();
    /// After `OnLevelOpened`, once for each fresh start: also on a relaunch that resumes a level whose scene had not
    /// yet opened, and never on one that resumes a level already under way.
    static OpenEvent& OnLevelFreshOpen();
    /// While the run's values are still in place.
    static EndEvent& OnLevelAboutToConclude();
    /// The time to reset them.
    static EndEvent& OnLevelConcluded();
};

}
