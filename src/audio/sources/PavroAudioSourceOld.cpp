/*
 * Plays one clip at a time and times its start and end with routines. Play and Stop both cancel
 * what was started before them, so a pending start or completion wait can't reach into the next
 * play. Events carry the id of the latest Play.
 */
#include "audio/sources/PavroAudioSourceOld.h"

namespace PavroKit {

ENGINE_DESCRIBE(PavroAudioSourceOld) {
    ENGINE_FIELD(OnCompleted);
    ENGINE_FIELD(OnStopped);
    ENGINE_FIELD(OnStartedStopping);
}

void PavroAudioSourceOld::Play(const Ref<AudioClip>& clip, int id, bool loop, float volume, float pitch,
                               float fadeInDuration, float delay) {
    StopAllRoutines();
    Source().SetClip(clip);
    Source().SetVolume(volume);
    Source().SetPitch(pitch);
    Source().SetLooping(loop);
    curTargetVolume = volume;
    curAudioId = id;

    if (delay < shortestTime)
        Source().Play();
    else
        StartRoutine(PlayingDelayed(delay));
    if (fadeInDuration > shortestTime)
        StartVolumeFade(0, volume, fadeInDuration, delay);
    // With a delay of 0.5 and a clip of 2 seconds, the wait is 2.5 seconds. A missing clip counts
    // as 0.
    if (!loop)
        StartRoutine(WaitingUntilFinished(delay + (clip ? clip->Length() : 0)));
}

void PavroAudioSourceOld::Stop(float fadeOutDuration) {
    StopAllRoutines();
    if (fadeOutDuration < shortestTime) {
        Source().Stop();
        Source().SetClip(nullptr);
        OnStopped.Raise(curAudioId);
    } else {
        StartRoutine(FadingOutStop(fadeOutDuration));
        OnStartedStopping.Raise(curAudioId, fadeOutDuration);
    }
}

Routine PavroAudioSourceOld::PlayingDelayed(float delay) {
    co_await Engine::RealSeconds(delay);
    Source().Play();
}

Routine PavroAudioSourceOld::WaitingUntilFinished(float seconds) {
    co_await Engine::RealSeconds(seconds);
    // A low pitch makes a clip outlast its length.
    while (Source().IsPlaying())
        co_await Engine::NextFrame();
    // Cleared before the event, so that a handler may call Play without losing its new clip.
    Source().SetClip(nullptr);
    OnCompleted.Raise(curAudioId);
}

Routine PavroAudioSourceOld::FadingOutStop(float duration) {
    co_await Fading(Source().Volume(), 0, duration, 0);
    Stop();
}

}
