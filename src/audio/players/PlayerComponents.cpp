/*
 * Two scene components that follow the static players: one copies the sound-effect mute switch to
 * an engine source for as long as it is enabled, the other requests its track at the moment it is
 * enabled.
 */
#include "audio/players/PlayerComponents.h"

#include "audio/players/MusicPlayer.h"
#include "audio/players/SFXPlayer.h"

namespace PavroKit {

ENGINE_DESCRIBE(AudioSourceMuter) {
    ENGINE_FIELD(myAS);
}

void AudioSourceMuter::OnCreated() {
    if (!myAS)
        myAS = GetComponent<Engine::AudioSource>();
    if (!myAS)
        Engine::Log::Error(Engine::Identify(this) + " has no audio source", this);
}

void AudioSourceMuter::OnEnabled() {
    // Catches up with switches made while this was disabled and not subscribed.
    SetMuted(SFXPlayer::IsMuted());
    SFXPlayer::MuteStateChanged().Add(this, &AudioSourceMuter::SetMuted);
}

void AudioSourceMuter::OnDisabled() {
    SFXPlayer::MuteStateChanged().Remove(this);
}

void AudioSourceMuter::SetMuted(bool muted) {
    if (myAS)
        myAS->SetMuted(muted);
}

ENGINE_DESCRIBE(MusicTrackPlayer) {
    ENGINE_FIELD(track);
    ENGINE_FIELD(volume);
    ENGINE_FIELD(fadeInDuration);
    ENGINE_FIELD(previousTrackFadeOutDuration);
    ENGINE_FIELD(waitPreviousTrackFade);
    ENGINE_FIELD(loop);
}

void MusicTrackPlayer::OnEnabled() {
    // If the track plays already, trackID keeps its old value, which is 0 before the first
    // request.
    if (MusicPlayer::GetPlayingMainTrack() != track)
        trackID =
            MusicPlayer::Play(track, volume, fadeInDuration, previousTrackFadeOutDuration, waitPreviousTrackFade, loop);
}

}
