/*
 * Static front for sound effects: the calls go to a global State, a SourcePlayer that holds the
 * sources, the ids and the mute switch. Initialize has to come first and find enabled settings.
 * Until then the play calls return -1 and the stop calls do nothing, and both log an error.
 * Descriptions and ranges become plain numbers in PlayDrawn before a source is requested.
 */
#include "audio/players/SFXPlayer.h"

#include "audio/players/SourcePlayer.h"
#include "core/settings/PavroSettings.h"

namespace PavroKit {

namespace {

struct State final : SourcePlayer {
    State() : SourcePlayer({"SFX Player", "SFXSources", "PAVROKIT_SFXPLAYER_ISMUTED"}) {}

    bool CanPlay() const { return IsEnabledTo("play sound effects"); }
    bool CanStop() const { return IsEnabledTo("stop sound effects"); }

    // The caller must have checked CanPlay, because SourcePlayer::Play reads the settings without
    // a test.
    int PlayDrawn(const Ref<AudioClip>& clip, const ISFX& values, bool loop) {
        // Named one by one, because the order of the draws decides what a seed gives.
        const float volume = values.GetVolume();
        const float pitch = values.GetPitch();
        const float fadeInDuration = values.GetFadeInDuration();
        const float delay = values.GetDelay();
        return Play(clip, loop, volume, pitch, fadeInDuration, delay)->GetAudioID();
    }
};

State& Player() {
    return Engine::Global<State>();
}

}

void SFXPlayer::Initialize() {
    Player().Start(PavroSettings::GetSettings<SFXPlayerSettings>());
}

bool SFXPlayer::IsEnabled() {
    return Player().IsEnabled();
}

bool SFXPlayer::IsMuted() {
    return Player().IsMuted();
}

void SFXPlayer::SetIsMuted(bool muted) {
    Player().SetIsMuted(muted);
}

Event<bool>& SFXPlayer::MuteStateChanged() {
    return Player().muteStateChanged;
}

int SFXPlayer::Play(const ISFX& soundEffect, bool loop) {
    // The clip is drawn first, so for SFXClips it takes a random number ahead of volume, pitch,
    // fade-in and delay. A disabled player draws nothing.
    const Ref<AudioClip> clip = Player().CanPlay() ? soundEffect.GetClip() : nullptr;
    return clip ? Player().PlayDrawn(clip, soundEffect, loop) : -1;
}

int SFXPlayer::Play(const Ref<AudioClip>& clip, float volume, float pitch, float fadeInDuration, float delay,
                    bool loop) {
    return Player().CanPlay() ? Player().Play(clip, loop, volume, pitch, fadeInDuration, delay)->GetAudioID() : -1;
}

int SFXPlayer::Play(const Ref<AudioClip>& clip, FloatRange volumeRange, FloatRange pitchRange,
                    FloatRange fadeInDurationRange, FloatRange delayRange, bool loop) {
    // Wrapping the ranges in an SFXClip sends them through PlayDrawn, so they are drawn in the
    // same order as those of a description.
    SFXClip values(clip, volumeRange, pitchRange);
    values.FadeInDurationRange = fadeInDurationRange;
    values.DelayRange = delayRange;
    return Player().CanPlay() ? Player().PlayDrawn(clip, values, loop) : -1;
}

bool SFXPlayer::Stop(int soundEffectId, float fadeOutDuration) {
    if (!Player().CanStop())
        return false;
    const auto source = Player().Find(soundEffectId);
    if (source)
        source->Stop(fadeOutDuration);
    else
        Player().Log("The sound effect you're trying to stop isn't playing.", LogType::Verbose);
    // True means that the id was found, not that the sound is silent yet: with a fade-out the
    // source is still to report its end.
    return source != nullptr;
}

void SFXPlayer::StopAll(float fadeOutDuration) {
    if (Player().CanStop())
        Player().StopAll(fadeOutDuration);
}

bool SFXPlayer::IsPlaying(int soundEffectId) {
    return Player().IsEnabledTo("check if sound effect is playing") && Player().Find(soundEffectId);
}

}
