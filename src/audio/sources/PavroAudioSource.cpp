/*
 * Plays one clip at a time and reports how it ends. Play and PlayScheduled reset the source
 * through Prepare. FrameUpdate then waits out a delay, applies the clip's fades and notices its
 * end, while Stop ends the play at once or after a fading routine. Both ways go through EndPlay,
 * which makes the source idle before the ending callbacks run, so that these may start another
 * play.
 */
#include "audio/sources/PavroAudioSource.h"

namespace PavroKit {

ENGINE_DESCRIBE(PavroAudioSource) {
    ENGINE_FIELD(onCompleted);
    ENGINE_FIELD(onStopped);
    ENGINE_FIELD(onStartedStopping);
}

void PavroAudioSource::Play(const Ref<AudioClip>& clip, int id, bool loop, float volume, float pitch, float fadeIn,
                            float fadeOut, float delay, AudioCallbacks playCallbacks) {
    if (!clip)
        return;
    Prepare(clip, id, loop, volume, pitch, fadeIn, fadeOut, std::move(playCallbacks));
    if (delay > shortestTime) {
        // The source stays silent for now; FrameUpdate starts it and calls onStarted once the
        // delay has passed.
        delayDuration = delay;
        return;
    }
    Source().Play();
    callbacks.onStarted();
}

void PavroAudioSource::PlayScheduled(const Ref<AudioClip>& clip, double time, int id, bool loop, float volume,
                                     float pitch, float fadeIn, float fadeOut, AudioCallbacks playCallbacks) {
    if (!clip)
        return;
    Prepare(clip, id, loop, volume, pitch, fadeIn, fadeOut, std::move(playCallbacks));
    Source().PlayScheduled(time);
    callbacks.onStarted();
}

void PavroAudioSource::Prepare(const Ref<AudioClip>& clip, int id, bool loop, float volume, float pitch, float fadeIn,
                               float fadeOut, AudioCallbacks playCallbacks) {
    // Routines go first, or a fade left from the previous play would change the volume of the new
    // one, or even stop it.
    StopAllRoutines();
    EndPlay();
    callbacks = std::move(playCallbacks);
    curAudioPlayId = id;
    localVolume = volume;
    clipLength = clip->Length();
    isPlaying = true;
    passedTimeSincePlayRequest = 0;
    if (fadeIn > shortestTime)
        fadeInDuration = fadeIn;
    // A looping play has no end to fade towards, so its fade-out is dropped.
    if (fadeOut > shortestTime && !loop)
        fadeOutDuration = fadeOut;

    Source().SetClip(clip);
    Source().SetPitch(pitch);
    Source().SetLooping(loop);
    Source().SetVolume(FullVolume());
}

AudioCallbacks PavroAudioSource::EndPlay() {
    Source().Stop();
    Source().SetClip(nullptr);
    isPlaying = isPaused = false;
    delayDuration = fadeInDuration = fadeOutDuration = fadeOutStartVolumeRatio = std::nullopt;
    return std::exchange(callbacks, {});
}

void PavroAudioSource::FrameUpdate() {
    if (!isPlaying || isPaused)
        return;

    // Paused frames returned above and do not count. A delay of 0.5 still waits at sums of 0.2 and
    // 0.4, and the clip starts at 0.6.
    passedTimeSincePlayRequest += Time::RealDelta();
    if (delayDuration) {
        if (passedTimeSincePlayRequest < *delayDuration)
            return;
        Source().Play();
        delayDuration.reset();
        callbacks.onStarted();
    }

    const float position = Source().Position();
    ApplyClipFades(position);

    // isPlaying is asked again because onStarted may have stopped the play.
    if (isPlaying && !Source().IsLooping() && position >= clipLength) {
        // Kept aside, because a callback that starts another play here overwrites curAudioPlayId
        // before the event is raised.
        const int id = curAudioPlayId;
        const AudioCallbacks ended = EndPlay();
        ended.onCompletedGracefully();
        ended.onEnd();
        onCompleted.Raise(this, id);
    }
}

void PavroAudioSource::ApplyClipFades(float position) {
    if (fadeInDuration && !IsFadingOut()) {
        const float progress = position / *fadeInDuration;
        Source().SetVolume(Math::Clamp01(progress) * FullVolume());
        if (progress >= 1)
            fadeInDuration.reset();
    }

    // A running stop has its own fade, so the end fade leaves the volume to it.
    if (!fadeOutDuration || IsStopping())
        return;
    // A clip of length 10 with a fade-out of 2 fades past position 8; at 9 progress is 0.5 and the
    // volume half of what it was.
    if (const float fadeOutClipTime = clipLength - *fadeOutDuration; position > fadeOutClipTime) {
        // Taken once, so that the fade falls from the volume at its start. Being a ratio, it lets
        // later changes of the external volume count; a full volume of 0 gives 0 instead of a
        // division by zero.
        if (!fadeOutStartVolumeRatio)
            fadeOutStartVolumeRatio = FullVolume() > 0 ? Source().Volume() / FullVolume() : 0;
        const float progress = Math::Clamp01((position - fadeOutClipTime) / *fadeOutDuration);
        Source().SetVolume(*fadeOutStartVolumeRatio * FullVolume() * (1 - progress));
    }
}

void PavroAudioSource::Stop(float fadeOut, Callback<> onFinishedStopping) {
    // A stop without fade-out gets past this and cuts the fade short. FadingOutStop needs that for
    // its closing call.
    if (fadeOut > shortestTime && IsStopping())
        return;
    StopAllRoutines();

    const int id = curAudioPlayId;
    // A paused play ends at once, whatever fade-out was asked for.
    if (fadeOut < shortestTime || isPaused) {
        const AudioCallbacks ended = EndPlay();
        ended.onStopped();
        onStopped.Raise(this, id);
        ended.onEnd();
        onFinishedStopping();
    } else {
        // The routine is started before the callbacks, so that a fading stop requested by one of
        // them counts as a repeat.
        fadingOutEnum = StartRoutine(FadingOutStop(fadeOut, std::move(onFinishedStopping)));
        callbacks.onStartedStopping();
        onStartedStopping.Raise(this, id, fadeOut);
    }
}

Routine PavroAudioSource::FadingOutStop(float duration, Callback<> onFinishedStopping) {
    // Starts from the present volume, so a stop in the middle of a fade-in does not jump up first.
    co_await Fading(Source().Volume(), 0, duration, 0);
    Stop(0, std::move(onFinishedStopping));
}

void PavroAudioSource::Pause() {
    if (!isPlaying)
        return;
    Source().Pause();
    isPaused = true;
}

void PavroAudioSource::Unpause() {
    // Without a pause before it, this leaves the engine source alone.
    if (std::exchange(isPaused, false))
        Source().Resume();
}

void PavroAudioSource::SetExternalVolume(float volume) {
    externalVolume = volume;
    // During a clip fade the volume is not written here, since it would jump to full;
    // ApplyClipFades multiplies by the new factor on its next step.
    if (!fadeInDuration && !IsFadingOut())
        Source().SetVolume(FullVolume());
}

}
