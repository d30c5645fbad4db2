/*
 * Asks for a review after a win, from a configured level onwards. Initialize fills the shared
 * state and then subscribes two handlers to BasicProgressManager, which compare the opened level
 * with the due level in that state.
 */
#include "levels/basic/GameReviewPrompt.h"

#include "core/logging/PavroDebugger.h"
#include "core/settings/PavroSettings.h"
#include "engine/storage/Store.h"
#include "levels/basic/BasicProgressManager.h"

namespace PavroKit {

namespace {

constexpr std::string_view logTag = "Game Review Prompt";

struct State {
    Ref<GameReviewPromptSettings> settings;
    bool promptShown = false;
};

int DueLevel() {
    return Engine::Global<State>().settings->Level;
}

void OnLevelStarted() {
    if (BasicProgressManager::OpenedLevelNumber() == DueLevel())
        PavroDebugger::Log(logTag, "This is the level where game review prompt should be displayed.", LogType::Verbose);
}

void OnLevelCompleted() {
    // With a due level of 5, a win of level 4 stops here, while wins of 5, 6 and later reach
    // ShowPrompt. A due level of zero or less turns the prompt off.
    if (DueLevel() <= 0 || BasicProgressManager::OpenedLevelNumber() < DueLevel())
        return;

    GameReviewPrompt::ShowPrompt();
    PavroDebugger::Log(logTag, "Game review prompt should be displayed now.", LogType::Verbose);
}

}

ENGINE_DESCRIBE(GameReviewPromptBridge) {}

ENGINE_DESCRIBE(GameReviewPromptSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(Level);
    ENGINE_FIELD(GetReviewInfoOnLevelStart);
}

void GameReviewPrompt::Initialize() {
    const auto settings = PavroSettings::GetSettings<GameReviewPromptSettings>();
    if (!settings || !settings->Enabled)
        return;

    const auto bridge = SceneObject::Create("GameReviewPromptBridge");
    bridge->AddComponent<GameReviewPromptBridge>();
    bridge->KeepAcrossScenes();

    // The state must be filled before the subscriptions, because DueLevel reads the settings
    // without a check.
    Engine::Global<State>() = {settings, Engine::Store::GetInt("PAVROKIT_REVIEW_PROMPT_SHOWN") == 1};
    BasicProgressManager::OnLevelStarted().Add(&OnLevelStarted);
    BasicProgressManager::OnLevelCompleted().Add(&OnLevelCompleted);
}

bool GameReviewPrompt::PromptShown() {
    // False until Initialize has read the store.
    return Engine::Global<State>().promptShown;
}

}
