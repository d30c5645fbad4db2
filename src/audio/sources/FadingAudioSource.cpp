/*
 * Moves an engine source's volume along an eased curve, one step a frame, in a routine. Starting a
 * fade through StartVolumeFade stops the one started there before.
 */
#include "audio/sources/FadingAudioSource.h"

#include "core/easing/Easing.h"

namespace PavroKit {

ENGINE_DESCRIBE(FadingAudioSource) {
    ENGINE_FIELD(myAS);
}

Engine::AudioSource& FadingAudioSource::Source() {
    if (!myAS)
        myAS = Owner()->GetOrAddComponent<Engine::AudioSource>();
    return *myAS;
}

void FadingAudioSource::FadeVolume(float volume, float duration, float delay) {
    // The start volume is read now, not after the delay.
    StartVolumeFade(Source().Volume(), volume, duration, delay);
}

void FadingAudioSource::StartVolumeFade(float start, float end, float duration, float delay) {
    volumeFadingEnum.Stop();
    volumeFadingEnum = StartRoutine(Fading(start, end, duration, delay));
}

Routine FadingAudioSource::Fading(float start, float end, float duration, float delay) {
    if (delay > shortestTime)
        co_await Engine::RealSeconds(delay);

    const float startTime = Time::RealNow();
    while (Time::RealNow() < startTime + duration) {
        const float elapsed = Math::Clamp01((Time::RealNow() - startTime) / duration);
        Source().SetVolume(Math::Lerp(start, end, MotionFormulas::EaseInOut(elapsed, 2)));
        co_await Engine::NextFrame();
    }
    // Sets the exact target, which the last step may have missed. With a duration of zero the loop
    // is skipped, division included, and this is the whole fade.
    Source().SetVolume(end);
}

}
