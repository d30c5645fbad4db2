#pragma once

#include "audio/sources/FadingAudioSource.h"

namespace PavroKit {

/// What a caller wants to hear about one play; each is optional.
struct AudioCallbacks {
    /// The play has ended, in whichever way.
    Callback<> onEnd;
    /// The sound begins, which is after its delay.
    Callback<> onStarted;
    /// A play that does not loop has reached the end of its clip.
    Callback<> onCompletedGracefully;
    /// A stop with fade-out begins.
    Callback<> onStartedStopping;
    Callback<> onStopped;
};

/// The source that the audio manager's players play on. Its volume is the play's own times an external one, and its
/// fade-in and end fade follow the position in the clip, so they go with the pitch and with pauses.
class PavroAudioSource final : public FadingAudioSource {
    ENGINE_TYPE(PavroAudioSource, FadingAudioSource);

public:
    // Either ends the play before it without its callbacks, and does nothing without a clip.
    void Play(const Ref<AudioClip>& clip, int id, bool loop = false, float volume = 1, float pitch = 1,
              float fadeIn = 0, float fadeOut = 0, float delay = 0, AudioCallbacks playCallbacks = {});
    /// `time` is a time of `Engine::Audio::Clock`.
    void PlayScheduled(const Ref<AudioClip>& clip, double time, int id, bool loop = false, float volume = 1,
                       float pitch = 1, float fadeIn = 0, float fadeOut = 0, AudioCallbacks playCallbacks = {});

    /// A second stop with fade-out is ignored while the first runs.
    void Stop(float fadeOut = 0, Callback<> onFinishedStopping = {});
    void Pause();
    void Unpause();

    int PlayID() const { return curAudioPlayId; }
    bool IsPaused() const { return isPaused; }

    /// The engine source's volume, as it is now.
    float Volume() { return Source().Volume(); }
    void SetVolume(float volume) { Source().SetVolume(volume); }
    /// The factor that the owning player sets.
    float ExternalVolume() const { return externalVolume; }
    void SetExternalVolume(float volume);

    Event<Ref<PavroAudioSource>, int>& OnCompleted() { return onCompleted; }
    Event<Ref<PavroAudioSource>, int>& OnStopped() { return onStopped; }
    Event<Ref<PavroAudioSource>, int, float>& OnStartedStopping() { return onStartedStopping; }

private:
    void FrameUpdate() override;
    float FullVolume() const override { return localVolume * externalVolume; }

    void Prepare(const Ref<AudioClip>& clip, int id, bool loop, float volume, float pitch, float fadeIn, float fadeOut,
                 AudioCallbacks playCallbacks);
    void ApplyClipFades(float position);
    /// Makes it idle. The callbacks leave with the play, since they may well start the next one on this source.
    AudioCallbacks EndPlay();
    Routine FadingOutStop(float duration, Callback<> onFinishedStopping);

    bool IsStopping() const { return fadingOutEnum.IsRunning(); }
    bool IsFadingOut() const { return fadeOutStartVolumeRatio.has_value(); }

    Event<Ref<PavroAudioSource>, int> onCompleted;
    Event<Ref<PavroAudioSource>, int> onStopped;
    Event<Ref<PavroAudioSource>, int, float> onStartedStopping;

    int curAudioPlayId = 0;
    float localVolume = 0;
    float externalVolume = 1;
    float clipLength = 0;
    bool isPlaying = false;
    bool isPaused = false;
    float passedTimeSincePlayRequest = 0;
    // Each is set only while that part of the play is still to come or under way.
    std::optional<float> delayDuration;
    std::optional<float> fadeInDuration;
    std::optional<float> fadeOutDuration;
    std::optional<float> fadeOutStartVolumeRatio;
    RoutineHandle fadingOutEnum;
    AudioCallbacks callbacks;
};

}
