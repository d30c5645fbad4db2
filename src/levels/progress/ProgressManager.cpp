/*
 * Tracks the opened level, the runs and the wins, and keeps enough in the save to resume after a
 * relaunch. Initialize flattens the levels and groups of the settings into one list, where
 * StartLevel looks a level up before it saves it as opened and loads its scene. Each ending goes
 * through EndOpenedLevel to the level end handler, if one is set, and from there to ConcludeLevel,
 * which clears the opened level and its keys. The saved ID also tells a resumed level from a fresh
 * start. The state is one global object, so Initialize has to run before a level can start.
 */
#include "levels/progress/ProgressManager.h"

#include "core/logging/PavroDebugger.h"
#include "core/routines/GeneralCoroutinePlayer.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/saving/StoredCounter.h"
#include "core/scenes/PavroSceneManager.h"
#include "core/settings/PavroSettings.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/storage/Store.h"
#include "levels/ending/LevelEndHandler.h"

#include <set>

namespace PavroKit {

namespace {

constexpr std::string_view openedLevelKey = "PROGRESS_MANAGER_OPENED_LEVEL_ID";
constexpr std::string_view openedGroupKey = "PROGRESS_MANAGER_OPENED_LEVEL_GROUP_ID";
constexpr std::string_view runsCountKey = "PROGRESS_MANAGER_RUNS_COUNT";
// A fresh start whose scene has not yet opened: the level's fresh opening is still to be raised, after a relaunch too.
constexpr std::string_view freshOpenOwedKey = "PROGRESS_MANAGER_FRESH_OPEN_OWED";

// The number counts from one, within the group for a grouped level and within the settings' list
// for a level listed on its own, which has no group.
struct Listing {
    Ref<GameLevel> level;
    int number = 0;
    Ref<GameLevelsGroup> group;
};

struct State {
    Ref<ProgressManagerSettings> settings;
    std::vector<Listing> listings;
    std::vector<Ref<GameLevelsGroup>> levelGroups;
    int runsCount = 0;

    Listing opened;
    int openedLevelVisitNumber = 0;
    Ref<LevelEndHandler> activeLevelEndHandler;

    ProgressManager::OpenEvent onLevelAboutToOpen, onLevelOpened, onLevelFreshOpen;
    ProgressManager::EndEvent onLevelAboutToConclude, onLevelConcluded;
};

State& Progress() {
    return Engine::Global<State>();
}

void LogError(std::string_view message, const Engine::Object* context = nullptr) {
    PavroDebugger::Log("Progress Manager", message, LogType::Error, context);
}

// Reads the settings without a check, so it may be called only once they are loaded. The variable
// that receives the count is optional.
void MirrorRunsCount() {
    if (const State& progress = Progress(); progress.settings->runsCount)
        progress.settings->runsCount->Set(static_cast<float>(progress.runsCount));
}

void ListGroup(const Ref<GameLevelsGroup>& group) {
    int number = 0;
    // Empty entries are skipped but still take a number: in a group of A, an empty entry and C,
    // level C is number 3.
    for (const Ref<GameLevel>& level : group->Levels())
        if (++number; level)
            Progress().listings.push_back({level, number, group});
    Progress().levelGroups.push_back(group);
}

// The counter gains one at every win of a listed level, one listed on its own too, so a launch starts it at the clears
// of them all. A level listed more than once, like two that share an id and with it a save key, counts once.
double ListedClears() {
    std::set<std::string, std::less<>> counted;
    double clears = 0;
    // A level with 3 clears that stands both on its own and in a group adds 3, not 6, as its ID is
    // inserted only the first time.
    for (const Listing& listing : Progress().listings)
        if (counted.insert(listing.level->ID()).second)
            clears += listing.level->ClearsCount();
    return clears;
}

// A fresh start raises the stored count and saves it, so 2 becomes 3. Resuming the same level
// afterwards reads 3 and leaves it.
void CountVisit(int levelNumber, bool isFresh) {
    const std::string key = fmt::format("PROGRESS_MANAGER_LEVEL_VISIT_{}", levelNumber);
    int& visit = Progress().openedLevelVisitNumber;
    visit = StoredCounter(PavroSaveSystem::LoadInt(key));
    if (isFresh)
        PavroSaveSystem::SaveInt(key, ++visit);
}

Routine AnnounceOpening(Listing listing) {
    co_await Engine::NextFrame();
    Progress().onLevelOpened.Raise(listing.level, listing.number);
    if (PavroSaveSystem::HasKey(freshOpenOwedKey)) {
        // Deleted before the event is raised, so the same fresh start is not announced again after
        // a relaunch.
        PavroSaveSystem::DeleteKey(freshOpenOwedKey);
        Progress().onLevelFreshOpen.Raise(listing.level, listing.number);
    }
}

using HandOver = void (LevelEndHandler::*)(const Ref<GameLevel>&, int, Callback<bool>);

void EndOpenedLevel(LevelEndState state, std::string_view verb, HandOver handOver) {
    // A copy, because ConcludeLevel empties the shared entry.
    const Listing opened = Progress().opened;
    if (!opened.level)
        return LogError(fmt::format("There's no opened level. Can't {}.", verb));
    // The end of a level, and its conclusion below, are what a run comes to: neither waits to be merged.
    Engine::Store::SaveNow();
    // The level's own count goes up before the handler runs, so the handler already sees this win.
    // The shared clears variable follows in ConcludeLevel.
    if (state == LevelEndState::Win)
        opened.level->SetClearsCount(opened.level->ClearsCount() + 1);

    // The handler calls this when it is done. With false the level stays opened and nothing is
    // concluded.
    const auto conclude = [state](bool goesOn) {
        // Another ending may have concluded the level while the handler was busy with this one.
        if (const Listing current = Progress().opened; goesOn && current.level) {
            Progress().onLevelAboutToConclude.Raise(current.level, current.number, state);
            ProgressManager::ConcludeLevel(state);
        }
    };
    // Without a handler the level is concluded at once, within this call.
    if (LevelEndHandler* handler = Progress().activeLevelEndHandler.Get())
        (handler->*handOver)(opened.level, opened.number, conclude);
    else
        conclude(true);
}

}

ENGINE_DESCRIBE(ProgressManagerSettings) {
    ENGINE_FIELD(levels);
    ENGINE_FIELD(runsCount);
    ENGINE_FIELD(clearsCount);
    ENGINE_FIELD(levelScenesStartBuildIndex);
    ENGINE_FIELD(editorLevel);
}

// Appends to the lists without emptying them, so it is meant to run once. Without settings the
// lists stay empty, and StartLevel then refuses each level.
void ProgressManager::Initialize() {
    State& progress = Progress();
    progress.settings = PavroSettings::GetSettings<ProgressManagerSettings>();
    if (!progress.settings)
        return;

    progress.runsCount = StoredCounter(Engine::Store::GetInt(runsCountKey));
    MirrorRunsCount();

    int position = 0;
    for (const Ref<GameLevelBase>& entry : progress.settings->levels) {
        // Each entry takes a position, groups too: with a level, a group and a level, the two
        // single levels are numbers 1 and 3.
        ++position;
        if (const auto level = entry.As<GameLevel>())
            progress.listings.push_back({level, position, nullptr});
        else if (const auto group = entry.As<GameLevelsGroup>())
            ListGroup(group);
    }
    // Set from the saved counts at launch; from then on ConcludeLevel adds one for each win.
    if (progress.settings->clearsCount)
        progress.settings->clearsCount->Set(static_cast<float>(ListedClears()));
}

void ProgressManager::StartLevel(Ref<GameLevel> level) {
    State& progress = Progress();
    // Takes the first match, so a level listed twice opens with the number and group of its first
    // listing. Null is not in the list and ends in the error below.
    const auto listed = std::ranges::find(progress.listings, level, &Listing::level);
    if (listed == progress.listings.end())
        return LogError(fmt::format("The level you're attempting to start ({}) was not added to the Progress Manager "
                                    "Settings as an independent level or part of a group. Please add it.",
                                    level ? level->Name() : ""),
                        level.Get());

    const Listing listing = progress.opened = *listed;
    // Must be read before the key is saved further down. While a level is still saved as opened,
    // starting one counts as resuming: neither the run nor the visit is added.
    const bool isFresh = !PavroSaveSystem::HasKey(openedLevelKey);
    // Done before the event, so its listeners can already read the visit number.
    CountVisit(listing.number, isFresh);
    progress.onLevelAboutToOpen.Raise(level, listing.number);

    // The run is counted in the frame that saves the level as opened, as a relaunch resumes it without counting it:
    // a quit while its scene loads would otherwise leave it uncounted.
    if (isFresh) {
        Engine::Store::SetInt(runsCountKey, ++progress.runsCount);
        MirrorRunsCount();
        PavroSaveSystem::SaveInt(freshOpenOwedKey, 1);
    }
    PavroSaveSystem::SaveString(openedLevelKey, level->ID());
    PavroSaveSystem::SaveString(openedGroupKey, listing.group ? listing.group->ID() : "");
    // The listing is captured by value, so the announcement names this level even if the opened
    // one has changed by the time the scene is loaded.
    SceneManagement::PavroSceneManager::LoadScene(level->SceneName(), Engine::LoadMode::Single, [listing] {
        GeneralCoroutinePlayer::StartCoroutine(AnnounceOpening(listing));
    });
}

bool ProgressManager::StartSavedLevel() {
    const std::string id = PavroSaveSystem::LoadString(openedLevelKey);
    if (id.empty()) {
        LogError("There's no saved level, can't start one.");
        return false;
    }
    for (const Listing& listing : Progress().listings) {
        if (listing.level->ID() == id) {
            // The opened key still exists here, so StartLevel treats this as a resumption. A fresh
            // opening that is still owed is raised nonetheless.
            StartLevel(listing.level);
            return true;
        }
    }
    LogError("Found a saved level Id, but couldn't find the level in the levels list, make sure it's assigned in the "
             "settings.");
    return false;
}

void ProgressManager::WinOpenedLevel() {
    EndOpenedLevel(LevelEndState::Win, "win", &LevelEndHandler::LevelWon);
}

void ProgressManager::FailOpenedLevel() {
    EndOpenedLevel(LevelEndState::Fail, "fail", &LevelEndHandler::LevelFailed);
}

void ProgressManager::QuitOpenedLevel() {
    EndOpenedLevel(LevelEndState::Quit, "quit", &LevelEndHandler::LevelQuit);
}

void ProgressManager::SetLevelEndHandler(Ref<LevelEndHandler> handler) {
    Progress().activeLevelEndHandler = std::move(handler);
}

void ProgressManager::ConcludeLevel(LevelEndState state) {
    State& progress = Progress();
    const Listing opened = progress.opened;
    // Makes a second conclusion of the same level harmless, as the first one has emptied the
    // entry.
    if (!opened.level)
        return;

    if (state == LevelEndState::Win && progress.settings->clearsCount)
        progress.settings->clearsCount->Add(1);
    if (progress.activeLevelEndHandler)
        progress.activeLevelEndHandler->LevelConcluded();
    progress.onLevelConcluded.Raise(opened.level, opened.number, state);

    // Emptied only after the handler and the event, both of which may still ask for the opened
    // level.
    progress.opened = {};
    Engine::Store::SaveNow();
    // With this key gone, the next StartLevel counts as fresh.
    PavroSaveSystem::DeleteKey(openedLevelKey);
    PavroSaveSystem::DeleteKey(openedGroupKey);
    PavroSaveSystem::DeleteKey(freshOpenOwedKey);
}

std::span<const Ref<GameLevelBase>> ProgressManager::Levels() {
    // An empty span stands in when no settings are loaded, so callers can loop without a check.
    return Progress().settings ? Progress().settings->levels : std::span<const Ref<GameLevelBase>>();
}

// Tells only that an ID is stored. StartSavedLevel can still fail if no listed level has it.
bool ProgressManager::HasSavedLevel() {
    return !PavroSaveSystem::LoadString(openedLevelKey).empty();
}

const std::vector<Ref<GameLevelsGroup>>& ProgressManager::LevelGroups() {
    return Progress().levelGroups;
}

int ProgressManager::RunsCount() {
    return Progress().runsCount;
}

const Ref<GameLevel>& ProgressManager::OpenedLevel() {
    return Progress().opened.level;
}

// Zero until a level has been started. It keeps its value after the level is concluded.
int ProgressManager::OpenedLevelVisitNumber() {
    return Progress().openedLevelVisitNumber;
}

ProgressManager::OpenEvent& ProgressManager::OnLevelAboutToOpen() {
    return Progress().onLevelAboutToOpen;
}

ProgressManager::OpenEvent& ProgressManager::OnLevelOpened() {
    return Progress().onLevelOpened;
}

ProgressManager::OpenEvent& ProgressManager::OnLevelFreshOpen() {
    return Progress().onLevelFreshOpen;
}

ProgressManager::EndEvent& ProgressManager::OnLevelAboutToConclude() {
    return Progress().onLevelAboutToConclude;
}

ProgressManager::EndEvent& ProgressManager::OnLevelConcluded() {
    return Progress().onLevelConcluded;
}

}
