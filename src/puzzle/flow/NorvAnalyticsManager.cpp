#include "puzzle/flow/NorvAnalyticsManager.h"

#include "ads/sdk/Sdks.h"
#include "core/saving/PavroSaveSystem.h"
#include "puzzle/flow/LevelManager.h"
#include "puzzle/flow/ProgressManager.h"

namespace PavroKit::Puzzle {

namespace {

using Kind = Ads::MissionEvent::Kind;

// What has been reported of the latest mission. Each is written in the frame of the report, and so in the same commit
// as what the puzzle keeps of the moment that made it: a relaunch that comes back to that moment finds the report
// made, and one that comes back to an earlier moment finds it not made.
constexpr std::string_view reportedLevelKey = "NORV_ANALYTICS_REPORTED_LEVEL_NUMBER";
constexpr std::string_view reportedAttemptKey = "NORV_ANALYTICS_REPORTED_ATTEMPT_NUMBER";
/// Of its sections, how many have been reported won.
constexpr std::string_view reportedSectionsKey = "NORV_ANALYTICS_REPORTED_SECTIONS";

/// As they were when the level started.
struct State {
    int curLevelNumber = 0;
    int curLevelAttemptNumber = 0;
};

/// A mission whose start has been reported.
struct Reported {
    int levelNumber = 0;
    int attemptNumber = 0;
    int sections = 0;

    bool IsCurrent() const {
        const State& state = Engine::Global<State>();
        return levelNumber == state.curLevelNumber && attemptNumber == state.curLevelAttemptNumber;
    }

    /// None in a save of a game that reported without keeping what it had.
    static std::optional<Reported> Load() {
        if (!PavroSaveSystem::HasKey(reportedLevelKey))
            return std::nullopt;
        return Reported{PavroSaveSystem::LoadInt(reportedLevelKey), PavroSaveSystem::LoadInt(reportedAttemptKey),
                        PavroSaveSystem::LoadInt(reportedSectionsKey)};
    }

    void Save() const {
        PavroSaveSystem::SaveInt(reportedLevelKey, levelNumber);
        PavroSaveSystem::SaveInt(reportedAttemptKey, attemptNumber);
        PavroSaveSystem::SaveInt(reportedSectionsKey, sections);
    }
};

void Report(Kind kind, std::optional<int> userScore, std::optional<std::string> failureReason = std::nullopt) {
    const State& state = Engine::Global<State>();
    Ads::PublisherSdk().Report({.kind = kind,
                                .type = "main",
                                .name = fmt::format("main_{}", state.curLevelNumber),
                                .id = state.curLevelNumber,
                                .userScore = userScore,
                                .attempt = state.curLevelAttemptNumber,
                                .failureReason = std::move(failureReason)});
}

void ReportStarted() {
    Report(Kind::Started, std::nullopt);
    const State& state = Engine::Global<State>();
    Reported{state.curLevelNumber, state.curLevelAttemptNumber, 0}.Save();
}

}

void NorvAnalyticsManager::Initialize() {
    LevelManager::OnLevelStart().Add(&OnLevelStart);
    LevelManager::OnLevelFreshStart().Add(&OnLevelFreshStart);
    LevelManager::OnLevelWon().Add(&OnLevelCompleted);
    LevelManager::OnLevelLost().Add(&OnLevelFailed);
    LevelManager::OnSectionConcluded().Add(&OnSectionConcluded);
}

void NorvAnalyticsManager::OnLevelStart() {
    Engine::Global<State>() = {ProgressManager::CurrentLevelNumber(), ProgressManager::CurrentLevelAttemptNumber()};
    // The game left on a level's win screen takes up the next level where it was stored, not as a fresh start, and
    // yet nobody has reported that one started. Without a report kept, the level taken up is one that was.
    if (const auto reported = Reported::Load(); reported && !reported->IsCurrent())
        ReportStarted();
}

void NorvAnalyticsManager::OnLevelFreshStart() {
    if (const auto reported = Reported::Load(); !reported || !reported->IsCurrent())
        ReportStarted();
}

void NorvAnalyticsManager::OnLevelCompleted() {
    Report(Kind::Completed, 0);
}

void NorvAnalyticsManager::OnLevelFailed() {
    Report(Kind::Failed, 0, "out_of_time");
}

void NorvAnalyticsManager::OnSectionConcluded(bool won) {
    if (!won)
        return;
    const State& state = Engine::Global<State>();
    const int section = ProgressManager::CurrentLevelSectionIndex();
    // Without a report kept of this mission, those before this section were made as they were won.
    Reported reported = Reported::Load().value_or(Reported{});
    if (!reported.IsCurrent())
        reported = {state.curLevelNumber, state.curLevelAttemptNumber, section};
    // A relaunch in its celebration concludes it again.
    if (section < reported.sections)
        return;
    Report(Kind::Step, 0);
    reported.sections = section + 1;
    reported.Save();
}

}
