#include "core/modules/IPavroPlayable.h"

namespace PavroKit {

void IPavroPlayable::Play() {
    if (IsPaused()) {
        isWaitingToBePlayed = true;
    } else if (!shouldBePlaying) {
        shouldBePlaying = true;
        ApplyPlayState(true);
        OnPlay();
    }
}

void IPavroPlayable::Stop() {
    if (!IsPlaying())
        return;

    shouldBePlaying = false;
    ApplyPlayState(false);
    OnStop();
}

void IPavroPlayable::StopEvenIfPaused() {
    if (IsPaused())
        shouldBePlaying = isWaitingToBePlayed = false;
    else
        Stop();
}

void IPavroPlayable::Pause(std::string_view pauserID) {
    const bool wasPaused = IsPaused();
    pausers.Insert(pauserID);
    if (wasPaused)
        return;

    ApplyPlayState(false);
    OnPause();
}

void IPavroPlayable::Resume(std::string_view pauserID) {
    if (!pausers.Erase(pauserID) || IsPaused())
        return;

    if (std::exchange(isWaitingToBePlayed, false)) {
        shouldBePlaying = true;
        ApplyPlayState(true);
        OnPlay();
        ApplyPlayState(IsPlaying());
        OnResumeIntoPlay();
    } else if (shouldBePlaying) {
        ApplyPlayState(true);
        OnResume();
    }
}

}
