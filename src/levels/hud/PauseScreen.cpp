/*
 * Holds the time scale at 0 while the player chooses between resuming and quitting. `Open`
 * subscribes to both buttons and sets the hold; `Resume` and `Quit` lift it themselves before they
 * call `Close`, which does not touch it. The opener finds the screen once, at its start, and does
 * nothing if there is none.
 */
#include "levels/hud/PauseScreen.h"

#include "core/influences/TimeScaler.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Store.h"
#include "engine/ui/Canvas.h"
#include "levels/progress/ProgressManager.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit::GameTemplates::Action {

namespace {

constexpr std::string_view timeScaleId = "survivor_pause_screen";

}

ENGINE_DESCRIBE(PauseScreen) {
    ENGINE_FIELD(uieg);
    ENGINE_FIELD(resumeButton);
    ENGINE_FIELD(quitButton);
    ENGINE_FIELD(graphicRaycaster);
    ENGINE_METHOD(Open);
    ENGINE_METHOD(Close);
}

void PauseScreen::Open() {
    uieg->ChangeVisibility(true);
    // A second `Open` without a `Close` in between could otherwise subscribe the handlers twice.
    StopListening();
    resumeButton->onClick.Add(this, &PauseScreen::Resume);
    quitButton->onClick.Add(this, &PauseScreen::Quit);
    TimeScaler::SetTimeScale(timeScaleId, 0);
    graphicRaycaster->SetEnabled(true);
    // A player who pauses may leave the game for good from here.
    Engine::Store::SaveNow();
}

void PauseScreen::Close(bool hide) {
    if (hide)
        uieg->ChangeVisibility(false);
    StopListening();
    graphicRaycaster->SetEnabled(false);
}

void PauseScreen::OnDestroyed() {
    // The hold is kept by `TimeScaler` and not by this object, so a scene that goes away while
    // paused has to lift it here.
    TimeScaler::RemoveTimeScaleControl(timeScaleId);
}

void PauseScreen::Resume() {
    TimeScaler::RemoveTimeScaleControl(timeScaleId);
    Close(true);
}

void PauseScreen::Quit() {
    // Lifted first, so that the ending does not begin under this screen's hold.
    TimeScaler::RemoveTimeScaleControl(timeScaleId);
    ProgressManager::QuitOpenedLevel();
    Close(true);
}

void PauseScreen::StopListening() {
    resumeButton->onClick.Remove(this);
    quitButton->onClick.Remove(this);
}

ENGINE_DESCRIBE(PauseScreenOpener) {
    ENGINE_METHOD(OpenPauseScreen);
}

void PauseScreenOpener::OnStarted() {
    pauseScreen = Engine::Scenes::Find<PauseScreen>();
}

void PauseScreenOpener::OpenPauseScreen() {
    if (pauseScreen)
        pauseScreen->Open();
}

}
