/*
 * Shows the win or fail panel as the level manager's events arrive, and passes the player's choice
 * back to that manager. Each choice must first close its panel, so of a retry and a watched video
 * only the first to come takes effect. If a panel, button, label or the manager is missing,
 * nothing is subscribed and the popup stays idle.
 */
#include "puzzle/flow/LevelEndScreenPopup.h"

#include "ads/components/RVButton.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElementsGroup.h"
#include "puzzle/flow/LevelManager.h"

namespace PavroKit::Puzzle {

namespace {

/// False when it was closed already. A panel takes clicks while it fades out, and those must not count.
bool Close(KUI::UIElementsGroup& panel) {
    if (!panel.Visible)
        return false;
    panel.ChangeVisibility(false);
    return true;
}

}

ENGINE_DESCRIBE(LevelEndScreenPopup) {
    ENGINE_FIELD(winUIEG);
    ENGINE_FIELD(failUIEG);
    ENGINE_FIELD(nextBTN);
    ENGINE_FIELD(retryBTN);
    ENGINE_FIELD(rvBTN);
    ENGINE_FIELD(extraTimeText);
    ENGINE_FIELD(extraTime);
}

void LevelEndScreenPopup::OnCreated() {
    levelManager = Engine::Scenes::Find<LevelManager>();
    // Checked once, so that the handlers can use these references without testing them again.
    isWired = winUIEG && failUIEG && nextBTN && retryBTN && rvBTN && extraTimeText;
    if (!isWired)
        ReportFault(this, "lacks one of its panels, buttons or its label");
}

void LevelEndScreenPopup::OnEnabled() {
    if (!isWired || !levelManager)
        return;
    LevelManager::OnSectionConcluded().Add(this, &LevelEndScreenPopup::OnSectionConcluded);
    // Tied to the level, not the section: a won section that has another after it shows no panel.
    LevelManager::OnLevelWon().Add(this, [this] { winUIEG->ChangeVisibility(true); });
    nextBTN->onClick.Add(this, &LevelEndScreenPopup::OnNext);
    retryBTN->onClick.Add(this, &LevelEndScreenPopup::OnRetry);
}

void LevelEndScreenPopup::OnStarted() {
    if (isWired && levelManager)
        rvBTN->Initialize("extra_time_purchase", {this, &LevelEndScreenPopup::OnVideoWatched});
}

void LevelEndScreenPopup::OnDisabled() {
    LevelManager::OnSectionConcluded().Remove(this);
    LevelManager::OnLevelWon().Remove(this);
    // Removal also runs when OnEnabled returned early, perhaps because one of these buttons is
    // missing.
    for (const Ref<KButton>& button : {nextBTN, retryBTN})
        if (button)
            button->onClick.Remove(this);
}

void LevelEndScreenPopup::OnSectionConcluded(bool won) {
    if (won) {
        // Full goals can still win just after the time has run out.
        Close(*failUIEG);
    } else {
        extraTimeText->SetText("+" + Engine::Format::Float(extraTime));
        failUIEG->ChangeVisibility(true);
    }
}

void LevelEndScreenPopup::OnNext() {
    if (Close(*winUIEG))
        levelManager->StartNextLevel();
}

void LevelEndScreenPopup::OnRetry() {
    if (Close(*failUIEG))
        levelManager->RestartLevel();
}

void LevelEndScreenPopup::OnVideoWatched() {
    // If the section was won or retried while the video played, the panel is already closed and no
    // time is added.
    if (Close(*failUIEG))
        levelManager->AddExtraTime(extraTime);
}

}
