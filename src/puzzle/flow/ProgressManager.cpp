/*
 * Keeps the player's place in the campaign twice, in a global State and in the save, and starts
 * levels from it. Once a playable campaign is loaded, a single-mode scene load looks for a
 * LevelManager, reads the save again and goes through StartLevel, which settles the indexes,
 * stores them and hands the level over. The end of a section is stored as a won or lost flag,
 * which the next scene load acts on. After a completed level the two copies differ: the save
 * already names the next level, while memory stays on the finished one until StartNextLevel.
 */
#include "puzzle/flow/ProgressManager.h"

#include "core/saving/PavroSaveSystem.h"
#include "core/saving/StoredCounter.h"
#include "core/settings/PavroSettings.h"
#include "engine/storage/Store.h"
#include "puzzle/flow/LevelManager.h"

namespace PavroKit::Puzzle {

namespace {

// Also marks the first visit: OnSceneLoaded asks for a fresh start while this key is not stored.
constexpr std::string_view levelIndexKey = "LATEST_LEVEL_INDEX";
constexpr std::string_view sectionIndexKey = "LATEST_LEVEL_SECTION_INDEX";
constexpr std::string_view levelNumberKey = "LATEST_LEVEL_NUMBER";
constexpr std::string_view attemptNumberKey = "LATEST_LEVEL_ATTEMPT_NUMBER";
/// From the loss of a section until it goes on with extra time, or a level starts.
constexpr std::string_view sectionLostKey = "LATEST_LEVEL_SECTION_LOST";
/// From the win of a section until the place after it is stored, at the end of its celebration, or a level starts.
constexpr std::string_view sectionWonKey = "LATEST_LEVEL_SECTION_WON";

// Keyed by the index in the campaign, so a cleared tutorial stays cleared when the campaign comes
// round again under higher level numbers.
std::string TutorialKey(int levelIndex) {
    return fmt::format("TUTORIAL_LEVEL_CLEARED_{}", levelIndex);
}

void StorePlace(int levelIndex, int sectionIndex, int levelNumber) {
    PavroSaveSystem::SaveInt(levelIndexKey, levelIndex);
    PavroSaveSystem::SaveInt(sectionIndexKey, sectionIndex);
    PavroSaveSystem::SaveInt(levelNumberKey, levelNumber);
}

struct State {
    int LevelCount() const { return static_cast<int>(levels.size()); }
    // Wraps round: of 5 levels, index 4 is followed by 0. Needs at least one level, as the
    // remainder by zero is undefined.
    int IndexAfter(int index) const { return (index + 1) % LevelCount(); }

    // Looks at each level at most once, so a campaign of nothing but cleared tutorials ends on the
    // index that it began with. That index must be in range already.
    int SkipClearedTutorials(int index) const {
        for (int skipped = 0; skipped < LevelCount(); ++skipped, index = IndexAfter(index))
            if (!levels[index]->IsTutorial() || !PavroSaveSystem::LoadBool(TutorialKey(index)))
                break;
        return index;
    }

    void Load() {
        currentLevelIndex = StoredCounter(PavroSaveSystem::LoadInt(levelIndexKey, 0));
        currentLevelSectionIndex = StoredCounter(PavroSaveSystem::LoadInt(sectionIndexKey, 0));
        currentLevelNumber = StoredCounter(PavroSaveSystem::LoadInt(levelNumberKey, 1));
        currentLevelAttemptNumber = StoredCounter(PavroSaveSystem::LoadInt(attemptNumberKey, 1));
    }

    void SetAttempt(int attempt) {
        currentLevelAttemptNumber = attempt;
        PavroSaveSystem::SaveInt(attemptNumberKey, attempt);
    }

    /// Empty when there is no campaign to play.
    std::vector<Ref<Level>> levels;
    Ref<LevelManager> levelManager;
    int currentLevelIndex = 0;
    int currentLevelSectionIndex = 0;
    int currentLevelNumber = 1;
    int currentLevelAttemptNumber = 1;
};

State& Progress() {
    return Engine::Global<State>();
}

}

ENGINE_DESCRIBE(GameProgressManagerSettings) {
    ENGINE_FIELD(campaign);
}

// Without a playable campaign the scene hook is not added, so levelManager stays null and
// StartLevel returns before it can touch the empty list of levels.
void ProgressManager::Initialize() {
    const auto settings = PavroSettings::GetSettings<GameProgressManagerSettings>();
    if (!settings)
        return;
    if (!settings->campaign || !settings->campaign->IsPlayable())
        return ReportFault(settings.Get(), "needs a campaign of levels that all have sections");

    Progress().levels = settings->campaign->Levels();
    Progress().Load();
    Engine::Scenes::OnLoaded().Add(&ProgressManager::OnSceneLoaded);
}

void ProgressManager::OnSceneLoaded(const Engine::SceneInfo&, Engine::LoadMode mode) {
    if (mode != Engine::LoadMode::Single)
        return;
    State& state = Progress();
    state.levelManager = Engine::Scenes::Find<LevelManager>();
    if (!state.levelManager)
        return;

    // The store is ahead of memory when the player left from the win screen.
    state.Load();
    // These three are read before StartLevel, which stores the level index and deletes both flags.
    const bool firstLevelOpen = !PavroSaveSystem::HasKey(levelIndexKey);
    const bool wasLost = PavroSaveSystem::LoadBool(sectionLostKey);
    const bool wasWon = PavroSaveSystem::LoadBool(sectionWonKey);
    StartLevel(state.currentLevelNumber, state.currentLevelSectionIndex, firstLevelOpen);
    // The game was closed on the lost section's popup, which offers no way on but extra time and a retry.
    if (wasLost)
        state.levelManager->RestartLevel();
    // Or in the celebration of a won section, which is not to be played again: it goes on from there.
    else if (wasWon)
        state.levelManager->ConcludeSection(true);
}

int ProgressManager::CurrentLevelNumber() {
    return Progress().currentLevelNumber;
}

int ProgressManager::CurrentLevelAttemptNumber() {
    return Progress().currentLevelAttemptNumber;
}

int ProgressManager::CurrentLevelSectionIndex() {
    return Progress().currentLevelSectionIndex;
}

// Level numbers start at 1 and run on past the campaign's end: with 5 levels, number 7 gives (7 -
// 1) % 5 = 1.
int ProgressManager::GetLevelIndex(int levelNumber) {
    return Progress().levels.empty() ? 0 : (levelNumber - 1) % Progress().LevelCount();
}

void ProgressManager::StartLevel(int levelNumber, int sectionIndex, bool freshStart) {
    State& state = Progress();
    if (!state.levelManager)
        return;

    // Stored indexes may date from a longer campaign, or a longer level.
    int index = state.currentLevelIndex;
    // A stored index of 12 in a campaign of 10 falls back to the first section of the first level,
    // with the level number kept. Otherwise the number in memory decides whether to move on, so it
    // must not be overwritten before this.
    if (index < 0 || index >= state.LevelCount())
        index = sectionIndex = 0;
    else if (freshStart && levelNumber != state.currentLevelNumber)
        index = state.IndexAfter(index);
    // This may change the level, so the section index is checked only afterwards, against the
    // level really chosen.
    index = state.SkipClearedTutorials(index);
    if (sectionIndex < 0 || sectionIndex >= state.levels[index]->SectionCount())
        sectionIndex = 0;

    // Settled before the level manager starts the level, as listeners to that start, such as
    // NorvAnalyticsManager, read the number from here.
    state.currentLevelIndex = index;
    state.currentLevelSectionIndex = sectionIndex;
    state.currentLevelNumber = levelNumber;
    StorePlace(index, sectionIndex, levelNumber);
    PavroSaveSystem::DeleteKey(sectionLostKey);
    PavroSaveSystem::DeleteKey(sectionWonKey);
    state.levelManager->StartLevel(state.levels[index], levelNumber, sectionIndex, freshStart);
}

// The unchanged number keeps StartLevel from moving on in the campaign. The attempt is raised
// first, so that it is right when the level starts.
void ProgressManager::RestartLevel() {
    Progress().SetAttempt(CurrentLevelAttemptNumber() + 1);
    StartLevel(CurrentLevelNumber(), 0, true);
}

// Counts from memory: after index 3 and number 4 comes index 4 and number 5, the same place that
// LevelCompleted stored, unless cleared tutorials are skipped.
void ProgressManager::StartNextLevel() {
    Progress().SetAttempt(1);
    StartLevel(CurrentLevelNumber() + 1, 0, true);
}

// Deletes the opposite flag first, so that at most one of them stands, and saves at once because
// the game may be closed on the popup or in the celebration.
void ProgressManager::SectionConcluded(bool won) {
    PavroSaveSystem::DeleteKey(won ? sectionLostKey : sectionWonKey);
    PavroSaveSystem::SaveBool(won ? sectionWonKey : sectionLostKey, true);
    Engine::Store::SaveNow();
}

void ProgressManager::SectionResumed() {
    PavroSaveSystem::DeleteKey(sectionLostKey);
}

// The flag goes as the index moves on: if it stayed, the next visit would conclude the following
// section as won, unplayed.
void ProgressManager::SectionCompleted() {
    PavroSaveSystem::SaveInt(sectionIndexKey, ++Progress().currentLevelSectionIndex);
    PavroSaveSystem::DeleteKey(sectionWonKey);
}

void ProgressManager::LevelCompleted() {
    const State& state = Progress();
    if (state.levels.empty())
        return;
    // Goes to the save only, so CurrentLevelNumber still gives the finished level.
    StorePlace(state.IndexAfter(state.currentLevelIndex), 0, state.currentLevelNumber + 1);
    PavroSaveSystem::SaveInt(attemptNumberKey, 1);
    PavroSaveSystem::DeleteKey(sectionWonKey);
    Engine::Store::SaveNow();
}

void ProgressManager::MarkTutorialCleared(int levelNumber) {
    PavroSaveSystem::SaveBool(TutorialKey(GetLevelIndex(levelNumber)), true);
}

}
