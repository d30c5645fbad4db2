/*
 * Plays a group's showing and hiding as the two halves of a scene transition. PlayPhase starts the
 * group's animation and a routine, FinishPhase, that waits as long as the group says it needs and
 * then reports the end. Both halves share one routine handle, so a new phase replaces one that is
 * still running.
 */
#include "presentation/scenes/SceneTransitionUIEG.h"

#include "engine/ui/Slider.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit::SceneManagement {

ENGINE_DESCRIBE(SceneTransitionUIEG) {
    ENGINE_FIELD(myUIEG);
    ENGINE_FIELD(loadingBar);
}

void SceneTransitionUIEG::OnIn(Callback<> onFinished, bool, int) {
    isFullyVisible = false;
    PlayPhase(true, std::move(onFinished));
}

void SceneTransitionUIEG::OnOut(Callback<> onFinished) {
    PlayPhase(false, std::move(onFinished));
}

void SceneTransitionUIEG::PlayPhase(bool covering, Callback<> onFinished) {
    float seconds = 0;
    if (myUIEG) {
        myUIEG->ChangeVisibility(covering);
        seconds = covering ? myUIEG->GetAllShowingTime() : myUIEG->GetAllHidingTime();
    } else {
        // Without a group the wait stays at 0 seconds, but FinishPhase still runs, so the caller
        // gets its callback.
        Engine::Log::Error(fmt::format("The transition {} has no group to show.", Name()), this);
    }

    // The stopped routine no longer reaches its callback or its event.
    phase.Stop();
    phase = StartRoutine(FinishPhase(covering, seconds, std::move(onFinished)));
}

Routine SceneTransitionUIEG::FinishPhase(bool covering, float seconds, Callback<> onFinished) {
    co_await Engine::RealSeconds(seconds);
    // Set ahead of the callbacks, so that they already see the screen as covered.
    if (covering)
        isFullyVisible = true;
    onFinished();
    (covering ? OnInFinished : OnOutFinished).Raise();
}

void SceneTransitionUIEG::OnLoadingBarProgressUpdate(float progress) {
    if (loadingBar)
        loadingBar->SetValue(progress);
}

}
