/*
 * Keeps three level numbers, the latest unlocked, the opened and the last opened, in one global
 * state and mirrors them in the store. Initialize must run first: until it finds enabled settings,
 * the setters do nothing and no level loads. LoadLevel turns a number into a build index, loads
 * that scene and records the number, and the scene callback raises the start event. A win or a
 * loss raises its event and clears the opened number, while the last opened number remains to tell
 * what to play next.
 */
#include "levels/basic/BasicProgressManager.h"

#include "core/logging/PavroDebugger.h"
#include "core/scenes/PavroSceneManager.h"
#include "core/settings/PavroSettings.h"
#include "engine/storage/Store.h"

namespace PavroKit {

namespace {

using Engine::Store;
using SceneManagement::PavroSceneManager;

constexpr std::string_view logTag = "Progress Manager";
constexpr std::string_view latestKey = "PAVROKIT_PROGRESSION_CUR_LEVEL_NUMBER";
constexpr std::string_view openedKey = "PAVROKIT_PROGRESSION_OPENED_LEVEL_NUMBER";
constexpr std::string_view lastOpenedKey = "PAVROKIT_PROGRESSION_LAST_OPENED_LEVEL_NUMBER";
// Saves hold it with this spelling.
constexpr std::string_view totalLevelsKey = "PAVROKIT_PROGERSSION_TOTAL_LEVELS";
constexpr int homeBuildIndex = 1;

struct State {
    /// None while the manager is off.
    Ref<BasicProgressManagerSettings> settings;
    int totalLevelsCount = 0;
    int latestLevelNumber = 1;
    int openedLevelNumber = BasicProgressManager::none;
    int lastOpenedLevelNumber = BasicProgressManager::none;

    Event<> onLevelStarted;
    Event<> onLevelCompleted;
    Event<> onNextLevelUnlocked;
    Event<> onLevelFailed;
    Event<> onLevelReplayed;
    Event<> onLevelQuit;
    Event<> onGameCompleted;
};

State& Progress() {
    return Engine::Global<State>();
}

// After start-up, the three numbers change only through here, so field and store stay in step.
// While the manager is off neither changes, and the opened number stays none.
void SetAndStore(int& number, std::string_view key, int value) {
    if (!Progress().settings)
        return;
    number = value;
    Store::SetInt(key, value);
}

void PlacePlayerAt(int levelNumber) {
    BasicProgressManager::SetLatestLevelNumber(levelNumber);
    BasicProgressManager::SetOpenedLevelNumber(levelNumber);
    BasicProgressManager::SetLastOpenedLevelNumber(levelNumber);
}

// The level formula would turn none into an index that looks real: with level 1 at index 3, it
// gives 3 - 1 - 1 = 1.
int BuildIndexOrNone(int levelNumber) {
    return levelNumber == BasicProgressManager::none ? BasicProgressManager::none
                                                     : BasicProgressManager::CalculateLevelBuildIndex(levelNumber);
}

/// Reports a level that has no scene, unless the manager is off.
bool CanLoad(int levelNumber) {
    const bool hasScene = BasicProgressManager::CalculateLevelBuildIndex(levelNumber) >= 0;
    if (!hasScene && Progress().settings)
        PavroDebugger::Log(logTag, fmt::format("Can't load level {} because it has no scene.", levelNumber),
                           LogType::Error);
    return hasScene;
}

void LoadSceneOf(int levelNumber) {
    PavroSceneManager::LoadScene(BasicProgressManager::CalculateLevelBuildIndex(levelNumber));
}

void WarnNoLevelIsOpened(std::string_view verb) {
    PavroDebugger::Log(logTag, fmt::format("Can't {} current level because no level is opened.", verb),
                       LogType::Warning);
}

// Initialize adds this after it has set the settings, so they need no check here. A Splash scene
// that goes on to a level raises no start event itself.
void OnSceneLoaded(const Engine::SceneInfo& scene, Engine::LoadMode) {
    const State& progress = Progress();
    if (scene.name == "Splash" && progress.settings->AutoLoadAtSplash)
        BasicProgressManager::LoadLevel(progress.lastOpenedLevelNumber);
    else if (scene.buildIndex >= progress.settings->Level1IndexInBuild)
        progress.onLevelStarted.Raise();
}

}

ENGINE_DESCRIBE(BasicProgressManagerSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(Level1IndexInBuild);
    ENGINE_FIELD(LoopLevels);
    ENGINE_FIELD(ChangeLoopStartLevel);
    ENGINE_FIELD(LoopStartLevel);
    ENGINE_FIELD(SnapPlayerToNewLatestLevelIfLooped);
    ENGINE_FIELD(OpenLevel1ByDefault);
    ENGINE_FIELD(AutoLoadAtSplash);
    ENGINE_FIELD(IncreaseAtWinScreen);
    ENGINE_FIELD(EditorForceLoadLatestLevel);
    ENGINE_FIELD(EditorEnableShortcuts);
}

void BasicProgressManager::Initialize() {
    const auto settings = PavroSettings::GetSettings<BasicProgressManagerSettings>();
    if (!settings || !settings->Enabled)
        return;

    State& progress = Progress();
    progress.settings = settings;
    // Each scene from level 1's onwards counts as a level: 12 scenes with level 1 at index 2 make
    // 10 levels.
    progress.totalLevelsCount = Engine::Scenes::BuildCount() - settings->Level1IndexInBuild;
    progress.latestLevelNumber = Store::GetInt(latestKey, 1);
    progress.openedLevelNumber = Store::GetInt(openedKey, settings->OpenLevel1ByDefault ? 1 : none);
    progress.lastOpenedLevelNumber = Store::GetInt(lastOpenedKey, 1);
    const int storedLatest = progress.latestLevelNumber;

    const int formerLevelsCount = Store::GetInt(totalLevelsKey, progress.totalLevelsCount);
    // A stored latest above the former count means that the player was looping. With 10 levels
    // before, 15 now and a latest of 23, the player goes to level 11. On a first launch the former
    // count defaults to the present one, so nothing moves.
    if (settings->SnapPlayerToNewLatestLevelIfLooped && formerLevelsCount < progress.totalLevelsCount &&
        formerLevelsCount < storedLatest)
        PlacePlayerAt(formerLevelsCount + 1);

    if (const int activeIndex = Engine::Scenes::Active().buildIndex; activeIndex >= settings->Level1IndexInBuild) {
        // Starting inside a level's scene makes that level the current one: index 4 with level 1
        // at index 2 is level 3. This overwrites all three stored numbers.
        if (!settings->EditorForceLoadLatestLevel || activeIndex == CalculateLevelBuildIndex(storedLatest))
            PlacePlayerAt(activeIndex - settings->Level1IndexInBuild + 1);
        else if (CanLoad(storedLatest))
            LoadSceneOf(storedLatest);
    }

    // Written after the comparison above, which needs the count of the previous launch.
    Store::SetInt(totalLevelsKey, progress.totalLevelsCount);
    Engine::Scenes::OnLoaded().Add(&OnSceneLoaded);
}

int BasicProgressManager::LatestLevelNumber() {
    return Progress().latestLevelNumber;
}

void BasicProgressManager::SetLatestLevelNumber(int number) {
    SetAndStore(Progress().latestLevelNumber, latestKey, number);
}

int BasicProgressManager::OpenedLevelNumber() {
    return Progress().openedLevelNumber;
}

void BasicProgressManager::SetOpenedLevelNumber(int number) {
    SetAndStore(Progress().openedLevelNumber, openedKey, number);
}

int BasicProgressManager::LastOpenedLevelNumber() {
    return Progress().lastOpenedLevelNumber;
}

void BasicProgressManager::SetLastOpenedLevelNumber(int number) {
    SetAndStore(Progress().lastOpenedLevelNumber, lastOpenedKey, number);
}

int BasicProgressManager::TotalLevelsCount() {
    return Progress().totalLevelsCount;
}

int BasicProgressManager::CalculateLevelBuildIndex(int levelNumber) {
    const auto& settings = Progress().settings;
    if (!settings)
        return none;

    if (const int total = TotalLevelsCount(); levelNumber > total) {
        const int loopStart = settings->ChangeLoopStartLevel ? settings->LoopStartLevel : 1;
        // With 10 levels and a loop start of 3, 8 levels repeat: level 11 plays as 3, 18 as 10,
        // and 19 as 3 again.
        const int loopingLevels = total + 1 - loopStart;
        // An empty loop has no scene to offer, and the remainder below would divide by zero.
        if (loopingLevels <= 0)
            return none;
        levelNumber = loopStart + (levelNumber - total - 1) % loopingLevels;
    }
    return settings->Level1IndexInBuild + levelNumber - 1;
}

// Returns its argument when there is no next level or the manager is off, so callers find the end
// by comparing the two.
int BasicProgressManager::GetNextLevelNumber(int nextFor) {
    const auto& settings = Progress().settings;
    return settings && (settings->LoopLevels || nextFor < TotalLevelsCount()) ? nextFor + 1 : nextFor;
}

int BasicProgressManager::GetFirstLevelIndexInBuild() {
    const auto& settings = Progress().settings;
    return settings ? settings->Level1IndexInBuild : none;
}

int BasicProgressManager::GetLatestLevelIndexInBuild() {
    return CalculateLevelBuildIndex(LatestLevelNumber());
}

int BasicProgressManager::GetOpenedLevelIndexInBuild() {
    return BuildIndexOrNone(OpenedLevelNumber());
}

int BasicProgressManager::GetLastOpenedLevelIndexInBuild() {
    return BuildIndexOrNone(LastOpenedLevelNumber());
}

bool BasicProgressManager::IsCurrentSceneALevel() {
    // While the manager is off the first index is -1, but the count is 0, so the upper bound
    // rejects every scene.
    const int levelIndex = Engine::Scenes::Active().buildIndex - GetFirstLevelIndexInBuild();
    return levelIndex >= 0 && levelIndex < TotalLevelsCount();
}

void BasicProgressManager::LoadLevel(int levelNumber) {
    if (!CanLoad(levelNumber))
        return;

    LoadSceneOf(levelNumber);
    SetOpenedLevelNumber(levelNumber);
    SetLastOpenedLevelNumber(levelNumber);
}

void BasicProgressManager::LoadNextLevel() {
    const auto& settings = Progress().settings;
    // With IncreaseAtWinScreen, CompleteCurrentLevel has already moved the last opened number on,
    // and adding one here would skip a level.
    if (!settings || settings->IncreaseAtWinScreen)
        return LoadLevel(LastOpenedLevelNumber());

    const int next = GetNextLevelNumber(LastOpenedLevelNumber());
    if (!CanLoad(next))
        return;
    // Replaying level 4 with a latest of 9 opens 5 and keeps 9. The comparison must come before
    // LoadLevel, which changes the last opened number.
    if (LastOpenedLevelNumber() == LatestLevelNumber())
        SetLatestLevelNumber(next);
    LoadLevel(next);
}

void BasicProgressManager::ReplayCurrentLevel() {
    // A win or loss may have cleared the opened number by now, so the active scene decides, and
    // the number is set again below.
    if (!IsCurrentSceneALevel())
        return WarnNoLevelIsOpened("replay");
    if (!CanLoad(LastOpenedLevelNumber()))
        return;

    SetOpenedLevelNumber(LastOpenedLevelNumber());
    OnLevelReplayed().Raise();
    LoadSceneOf(LastOpenedLevelNumber());
}

void BasicProgressManager::GoToHome() {
    PavroSceneManager::LoadScene(homeBuildIndex);
    ResetOpenedLevelNumber();
}

void BasicProgressManager::CompleteCurrentLevel() {
    // This also stops the call while the manager is off, since the opened number is then none. The
    // settings can therefore be used below without a check.
    if (OpenedLevelNumber() < 0)
        return WarnNoLevelIsOpened("complete");

    const int next = GetNextLevelNumber(LastOpenedLevelNumber());
    const bool isLatest = LastOpenedLevelNumber() == LatestLevelNumber();
    // The next number fails to pass the latest only when looping is off and no level follows.
    if (isLatest && next <= LatestLevelNumber()) {
        OnGameCompleted().Raise();
    } else if (Progress().settings->IncreaseAtWinScreen) {
        // With a last opened and a latest of 5, both go to 6. With 3 and 9, they become 4 and 9.
        if (isLatest)
            SetLatestLevelNumber(next);
        SetLastOpenedLevelNumber(next);
    }

    OnLevelCompleted().Raise();
    ResetOpenedLevelNumber();
}

void BasicProgressManager::UnlockNextLevel() {
    // Finishing a level below the latest unlocks nothing: a last opened 3 with a latest of 9 gives
    // 4, so no number moves and no event is raised.
    if (const int next = GetNextLevelNumber(LastOpenedLevelNumber()); LatestLevelNumber() < next) {
        SetLatestLevelNumber(next);
        SetLastOpenedLevelNumber(next);
        OnNextLevelUnlocked().Raise();
    }
    ResetOpenedLevelNumber();
}

void BasicProgressManager::FailCurrentLevel() {
    if (OpenedLevelNumber() < 0)
        return WarnNoLevelIsOpened("fail");

    OnLevelFailed().Raise();
    ResetOpenedLevelNumber();
}

void BasicProgressManager::QuitCurrentLevel() {
    OnLevelQuit().Raise();
}

Event<>& BasicProgressManager::OnLevelStarted() {
    return Progress().onLevelStarted;
}

Event<>& BasicProgressManager::OnLevelCompleted() {
    return Progress().onLevelCompleted;
}

Event<>& BasicProgressManager::OnLevelFailed() {
    return Progress().onLevelFailed;
}

Event<>& BasicProgressManager::OnNextLevelUnlocked() {
    return Progress().onNextLevelUnlocked;
}

Event<>& BasicProgressManager::OnLevelReplayed() {
    return Progress().onLevelReplayed;
}

Event<>& BasicProgressManager::OnLevelQuit() {
    return Progress().onLevelQuit;
}

Event<>& BasicProgressManager::OnGameCompleted() {
    return Progress().onGameCompleted;
}

ENGINE_DESCRIBE(BasicProgressControllerUtility) {}

ENGINE_DESCRIBE(ActivateBasedOnLevel::Data) {
    ENGINE_FIELD(levelNumber);
    ENGINE_FIELD(target);
}

ENGINE_DESCRIBE(ActivateBasedOnLevel) {
    ENGINE_FIELD(activationElements);
}

void ActivateBasedOnLevel::OnCreated() {
    // Targets of other levels are left as they are, so they must start inactive to stay hidden.
    // Several entries for the same level are each activated.
    for (const Data& element : activationElements)
        if (element.levelNumber == BasicProgressManager::OpenedLevelNumber())
            element.target->SetActive(true);
}

}
