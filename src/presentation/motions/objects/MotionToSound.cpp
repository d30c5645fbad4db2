/*
 * Turns a stream of reported amounts into a sound that follows their growth. RecordMotion compares
 * each amount with the one before; enough growth goes to SoundIncrease, which keeps the source
 * playing and sets its pitch and volume, while a long enough lull stops it. End stops the source
 * and clears the history for the next Activate.
 */
#include "presentation/motions/objects/MotionToSound.h"

#include "audio/players/SFXPlayer.h"
#include "engine/audio/AudioSource.h"

namespace PavroKit {

ENGINE_DESCRIBE(MotionToSound) {
    ENGINE_FIELD(minimumMotionThreshold);
    ENGINE_FIELD(minimumTimeToStop);
    ENGINE_FIELD(pitchRange);
    ENGINE_FIELD(volumeRange);
    ENGINE_FIELD(maximumChangeInMotion);
    ENGINE_FIELD(minimumTimeToLowerPitchVolume);
    ENGINE_FIELD(endClip);
    ENGINE_FIELD(endClipVolume);
    ENGINE_FIELD(endClipPitch);
    ENGINE_METHOD(Activate);
    ENGINE_METHOD(End);
}

void MotionToSound::OnStarted() {
    source = GetComponent<Engine::AudioSource>();
    if (!source)
        Engine::Log::Error(fmt::format("The MotionToSound of '{}' has no audio source.", Name()), this);
}

void MotionToSound::RecordMotion(float motion, bool suddenChange) {
    if (!active || !source)
        return;
    // A shrinking amount gives a negative increase and counts as a lull. The first amount after
    // Activate is measured against 0.
    const float increase = motion - std::exchange(lastMotion, motion);
    if (increase > minimumMotionThreshold)
        SoundIncrease(increase, suddenChange);
    else if (Time::Now() - lastPlayTime > minimumTimeToStop && source->IsPlaying())
        source->Stop();
}

void MotionToSound::SoundIncrease(float increase, bool suddenChange) {
    if (suddenChange)
        source->Stop();
    if (!source->IsPlaying())
        source->Play();
    lastPlayTime = Time::Now();

    // It rises at once but falls only after a while, so that an uneven motion does not flutter.
    if (increase > highestIncrease) {
        highestIncrease = increase;
        lastRiseTime = Time::Now();
    } else if (Time::Now() - lastRiseTime > minimumTimeToLowerPitchVolume) {
        // Clearing the peak lets this smaller increase set the pitch and volume, and the next
        // increase then counts as a rise.
        highestIncrease = 0;
    } else {
        return;
    }
    // With a maximum of 0.05, an increase of 0.025 gives 0.5, and anything from 0.05 up gives 1.
    const float percent = Math::Clamp01(increase / maximumChangeInMotion);
    source->SetPitch(pitchRange.Evaluate(percent));
    source->SetVolume(volumeRange.Evaluate(percent));
}

void MotionToSound::End(bool silent) {
    if (source && source->IsPlaying())
        source->Stop();
    if (!silent && endClip)
        SFXPlayer::Play(endClip, endClipVolume.GetRandomValue(), endClipPitch.GetRandomValue());
    lastMotion = highestIncrease = lastPlayTime = lastRiseTime = 0;
    active = false;
}

}
