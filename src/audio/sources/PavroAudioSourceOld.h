#pragma once

#include "audio/sources/FadingAudioSource.h"
#include "core/events/Events.h"

namespace PavroKit {

/// The source that `SFXPlayer` and `MusicPlayer` play on: a start delay, a fade-in and a stop with fade-out, with
/// events that name the play by its id.
class PavroAudioSourceOld final : public FadingAudioSource {
    ENGINE_TYPE(PavroAudioSourceOld, FadingAudioSource);

public:
    /// Ends the play before it without any event.
    void Play(const Ref<AudioClip>& clip, int id, bool loop = false, float volume = 1, float pitch = 1,
              float fadeInDuration = 0, float delay = 0);
    void Stop(float fadeOutDuration = 0);

    int GetAudioID() const { return curAudioId; }

    /// A play that does not loop has ended by itself.
    IntEvent OnCompleted;
    IntEvent OnStopped;
    /// A stop with fade-out begins; the second argument is its duration.
    IntFloatEvent OnStartedStopping;

private:
    float FullVolume() const override { return curTargetVolume; }

    Routine PlayingDelayed(float delay);
    Routine WaitingUntilFinished(float seconds);
    Routine FadingOutStop(float duration);

    int curAudioId = 0;
    float curTargetVolume = 0;
};

}
