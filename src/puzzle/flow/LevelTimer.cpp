#include "puzzle/flow/LevelTimer.h"

#include "core/saving/PavroSaveSystem.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "puzzle/commands/CommandsHandler.h"
#include "puzzle/flow/LevelManager.h"

namespace PavroKit::Puzzle {

namespace {

/// What is left of the section's time, from its start until its end.
constexpr std::string_view timeLeftKey = "LATEST_LEVEL_SECTION_TIME_LEFT";
/// Whether that time was running, beside it.
constexpr std::string_view startedKey = "LATEST_LEVEL_SECTION_TIME_STARTED";
/// And what it was out of: the section's whole time, or the extra time bought.
constexpr std::string_view spanKey = "LATEST_LEVEL_SECTION_TIME_SPAN";

}

ENGINE_DESCRIBE(LevelTimer) {
    ENGINE_FIELD(timerText);
    ENGINE_FIELD(timerFillIMG);
    ENGINE_FIELD(timerGO);
}

void LevelTimer::OnCreated() {
    levelManager = FindRequired<LevelManager>(this);
    commandsHandler = FindRequired<CommandsHandler>(this);
}

void LevelTimer::OnEnabled() {
    if (commandsHandler)
        commandsHandler->OnCommandDrag().Add(this, [this] {
            timerStarted = true;
            PavroSaveSystem::SaveBool(startedKey, true);
        });
    LevelManager::OnSectionStart().Add(this, &LevelTimer::OnSectionStart);
    LevelManager::OnLevelStateChange().Add(this, [this](bool running) { levelIsRunning = running; });
    LevelManager::OnSectionConcluded().Add(this, [this] {
        timerStarted = false;
        for (const std::string_view key : {timeLeftKey, startedKey, spanKey})
            PavroSaveSystem::DeleteKey(key);
    });
}

void LevelTimer::OnDisabled() {
    if (commandsHandler)
        commandsHandler->OnCommandDrag().Remove(this);
    LevelManager::OnSectionStart().Remove(this);
    LevelManager::OnLevelStateChange().Remove(this);
    LevelManager::OnSectionConcluded().Remove(this);
}

void LevelTimer::OnSectionStart() {
    const LevelSection& section = *levelManager->CurrentLevelSection();
    isInfiniteDuration = section.IsTutorial() || section.SectionDuration() <= 0;
    SetActive(timerGO, !isInfiniteDuration);
    if (isInfiniteDuration)
        return;
    // A section left before its end, by the way home or by closing the game, goes on with the time that it had.
    // Its pads come back where they lay, so a clock that ran goes on running without waiting for a drag.
    const float left = PavroSaveSystem::LoadFloat(timeLeftKey);
    const float span = PavroSaveSystem::LoadFloat(spanKey);
    const bool started = PavroSaveSystem::LoadBool(startedKey);
    SetTimer(section.SectionDuration());
    if (left > 0) {
        // Extra time fills the bar by itself, as it did before the section was left.
        if (span >= left)
            sectionDuration = span;
        remainingTime = left;
        timerStarted = started;
        PavroSaveSystem::SaveFloat(timeLeftKey, remainingTime);
        PavroSaveSystem::SaveFloat(spanKey, sectionDuration);
        PavroSaveSystem::SaveBool(startedKey, timerStarted);
        Display(std::floor(left), std::min(left / sectionDuration, 1.f));
    }
}

void LevelTimer::SetTimer(float totalDuration) {
    remainingTime = sectionDuration = totalDuration;
    // Extra time too, so that leaving before the next drag does not trade it for the section's whole time. It waits for
    // that drag.
    PavroSaveSystem::SaveFloat(timeLeftKey, remainingTime);
    PavroSaveSystem::SaveFloat(spanKey, sectionDuration);
    PavroSaveSystem::SaveBool(startedKey, false);
    Display(totalDuration, 1);
}

void LevelTimer::FrameUpdate() {
    if (!levelIsRunning || !timerStarted || isInfiniteDuration)
        return;
    remainingTime -= Time::Delta();
    // Each frame, so that a close or a kill gives back no part of a second.
    PavroSaveSystem::SaveFloat(timeLeftKey, remainingTime);
    const float remainingSeconds = std::floor(remainingTime);
    Display(remainingSeconds, remainingTime / sectionDuration);
    if (remainingSeconds <= 0)
        levelManager->ConcludeSection(false);
}

void LevelTimer::Display(float seconds, float fill) {
    if (timerText)
        timerText->SetText(Engine::Format::Float(seconds));
    if (timerFillIMG)
        timerFillIMG->SetFillAmount(fill);
}

}
