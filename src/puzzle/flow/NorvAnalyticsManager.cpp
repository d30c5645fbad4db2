#include "puzzle/flow/NorvAnalyticsManager.h"

#include "ads/sdk/Sdks.h"
#include "puzzle/flow/LevelManager.h"
#include "puzzle/flow/ProgressManager.h"

namespace PavroKit::Puzzle {

namespace {

using Kind = Ads::MissionEvent::Kind;

/// As they were when the level started.
struct State {
    int curLevelNumber = 0;
    int curLevelAttemptNumber = 0;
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
}

void NorvAnalyticsManager::OnLevelFreshStart() {
    Report(Kind::Started, std::nullopt);
}

void NorvAnalyticsManager::OnLevelCompleted() {
    Report(Kind::Completed, 0);
}

void NorvAnalyticsManager::OnLevelFailed() {
    Report(Kind::Failed, 0, "out_of_time");
}

void NorvAnalyticsManager::OnSectionConcluded(bool won) {
    if (won)
        Report(Kind::Step, 0);
}

}
