#pragma once

#include "core/settings/SettingsModule.h"

namespace PavroKit {

/// A progression by build order: level 1 is one scene, and each later level the scene after. The survivor game runs on
/// `ProgressManager` instead. While its settings are off, it loads no level and stores nothing.
class BasicProgressManager {
public:
    /// Stands for a level number or a build index where there is none.
    static constexpr int none = -1;

    /// Start-up hook, before the splash screen.
    static void Initialize();

    // Each setter stores the number at once.
    /// The highest that is unlocked.
    static int LatestLevelNumber();
    static void SetLatestLevelNumber(int number);
    static int OpenedLevelNumber();
    static void SetOpenedLevelNumber(int number);
    static void ResetOpenedLevelNumber() { SetOpenedLevelNumber(none); }
    /// The level that the next launch opens.
    static int LastOpenedLevelNumber();
    static void SetLastOpenedLevelNumber(int number);
    static int TotalLevelsCount();

    /// Past the last level, the scenes repeat from the start of the loop.
    static int CalculateLevelBuildIndex(int levelNumber);
    /// Without looping, the last level is its own successor.
    static int GetNextLevelNumber(int nextFor);
    static int GetFirstLevelIndexInBuild();
    static int GetLatestLevelIndexInBuild();
    static int GetOpenedLevelIndexInBuild();
    static int GetLastOpenedLevelIndexInBuild();
    static bool IsCurrentSceneALevel();

    static void LoadLevel(int levelNumber);
    static void LoadNextLevel();
    /// Loads the last opened level, which a win may have moved on already.
    static void ReplayCurrentLevel();
    static void GoToHome();

    static void CompleteCurrentLevel();
    static void UnlockNextLevel();
    static void FailCurrentLevel();
    /// Only tells the listeners.
    static void QuitCurrentLevel();

    static Event<>& OnLevelStarted();
    // The opened number is still set while the listeners of these two run.
    static Event<>& OnLevelCompleted();
    static Event<>& OnLevelFailed();
    static Event<>& OnNextLevelUnlocked();
    static Event<>& OnLevelReplayed();
    static Event<>& OnLevelQuit();
    static Event<>& OnGameCompleted();
};

class BasicProgressManagerSettings final : public SettingsModule {
    ENGINE_TYPE(BasicProgressManagerSettings, SettingsModule);

public:
    int Priority() const override { return 500; }
    std::string_view Name() const override { return "Progression/Basic Progress Manager"; }
    std::string_view Description() const override { return "Level based progression that enables you to loop levels."; }

    bool Enabled = false;
    int Level1IndexInBuild = 1;
    bool LoopLevels = true;
    bool ChangeLoopStartLevel = false;
    /// A level number.
    int LoopStartLevel = 1;
    /// When an update adds levels, a player who was looping goes to the first new one.
    bool SnapPlayerToNewLatestLevelIfLooped = true;
    bool OpenLevel1ByDefault = true;
    /// The scene named "Splash" goes straight on to the last opened level.
    bool AutoLoadAtSplash = true;
    /// A win saves the next level at once, so that closing the game on the win screen loses nothing.
    bool IncreaseAtWinScreen = true;
    /// A launch in another level's scene goes to the latest level's.
    bool EditorForceLoadLatestLevel = false;
    /// An authoring aid, which the game ignores.
    bool EditorEnableShortcuts = true;
};

/// Marks a scene for the progression's authoring tools; it does nothing in the game.
class BasicProgressControllerUtility final : public Component {
    ENGINE_TYPE(BasicProgressControllerUtility, Component);
};

/// Activates the objects that belong to the opened level, when it is created.
class ActivateBasedOnLevel final : public Component {
    ENGINE_TYPE(ActivateBasedOnLevel, Component);

public:
    struct Data {
        ENGINE_RECORD(Data);

        int levelNumber = 0;
        Ref<SceneObject> target;
    };

protected:
    void OnCreated() override;

private:
    std::vector<Data> activationElements;
};

}
