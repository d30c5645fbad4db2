/*
 * Reacts to the win and loss events of BasicProgressManager, either with a delayed call or with a
 * screen of buttons. Each component subscribes under its own pointer when enabled and removes that
 * entry when disabled, so the manager's global events keep no callback to a disabled one. A button
 * calls the manager first and then closes its screen.
 */
#include "levels/basic/BasicLevelScreens.h"

#include "engine/ui/Button.h"
#include "levels/basic/BasicProgressManager.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit {

namespace {

// The arguments are a number and a plain function, both copied into the coroutine, so it refers to
// nothing that could go away during the wait.
Routine CallAfter(float seconds, void (*function)()) {
    co_await Engine::Seconds(seconds);
    function();
}

}

ENGINE_DESCRIBE(HiddenLevelWinScreen) {
    ENGINE_FIELD(nextLevelDelay);
}

void HiddenLevelWinScreen::OnEnabled() {
    BasicProgressManager::OnLevelCompleted().Add(
        this, [this] { StartRoutine(CallAfter(nextLevelDelay, &BasicProgressManager::LoadNextLevel)); });
}

void HiddenLevelWinScreen::OnDisabled() {
    BasicProgressManager::OnLevelCompleted().Remove(this);
}

ENGINE_DESCRIBE(HiddenLevelLoseScreen) {
    ENGINE_FIELD(replayDelay);
}

void HiddenLevelLoseScreen::OnEnabled() {
    // FailCurrentLevel clears the opened number after this event. The later replay goes by the
    // active scene and the last opened number instead.
    BasicProgressManager::OnLevelFailed().Add(
        this, [this] { StartRoutine(CallAfter(replayDelay, &BasicProgressManager::ReplayCurrentLevel)); });
}

void HiddenLevelLoseScreen::OnDisabled() {
    BasicProgressManager::OnLevelFailed().Remove(this);
}

ENGINE_DESCRIBE(LevelWinScreen) {
    ENGINE_FIELD(myUIEG);
    ENGINE_FIELD(nextBTN);
    ENGINE_FIELD(replayBTN);
    ENGINE_METHOD(Next);
    ENGINE_METHOD(Replay);
}

void LevelWinScreen::OnEnabled() {
    BasicProgressManager::OnLevelCompleted().Add(this, [this] { SetOpen(true); });
    if (nextBTN)
        nextBTN->onClick.Add(this, &LevelWinScreen::Next);
    if (replayBTN)
        replayBTN->onClick.Add(this, &LevelWinScreen::Replay);
}

void LevelWinScreen::OnDisabled() {
    BasicProgressManager::OnLevelCompleted().Remove(this);
    for (const auto& button : {nextBTN, replayBTN})
        if (button)
            button->onClick.Remove(this);
}

void LevelWinScreen::Next() {
    BasicProgressManager::LoadNextLevel();
    SetOpen(false);
}

void LevelWinScreen::Replay() {
    BasicProgressManager::ReplayCurrentLevel();
    SetOpen(false);
}

// Closing also switches the buttons off, so another click cannot load a second time while the
// group hides. The group, unlike the buttons, must be set.
void LevelWinScreen::SetOpen(bool open) {
    for (const auto& button : {nextBTN, replayBTN})
        if (button)
            button->SetInteractable(open);
    myUIEG->ChangeVisibility(open);
}

ENGINE_DESCRIBE(LevelLoseScreen) {
    ENGINE_FIELD(myUIEG);
    ENGINE_FIELD(replayBTN);
    ENGINE_FIELD(sceneTransition);
    ENGINE_METHOD(Replay);
}

void LevelLoseScreen::OnEnabled() {
    BasicProgressManager::OnLevelFailed().Add(this, [this] { SetOpen(true); });
    if (replayBTN)
        replayBTN->onClick.Add(this, &LevelLoseScreen::Replay);
}

void LevelLoseScreen::OnDisabled() {
    BasicProgressManager::OnLevelFailed().Remove(this);
    if (replayBTN)
        replayBTN->onClick.Remove(this);
}

void LevelLoseScreen::Replay() {
    BasicProgressManager::ReplayCurrentLevel();
    SetOpen(false);
}

void LevelLoseScreen::SetOpen(bool open) {
    if (replayBTN)
        replayBTN->SetInteractable(open);
    myUIEG->ChangeVisibility(open);
}

}
