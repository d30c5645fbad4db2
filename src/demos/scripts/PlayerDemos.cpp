/*
 * Drives the music and sound effect players from scene methods, with a mute switch common to both.
 * The base class flips and displays the mute state through two virtual methods, which each demo
 * forwards to its own player. The state is thus read from the player each time and never stored
 * here.
 */
#include "demos/scripts/PlayerDemos.h"

#include "audio/players/MusicPlayer.h"
#include "audio/players/SFXPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/text/Label.h"

namespace PavroKit::Demos {

ENGINE_DESCRIBE(MutablePlayerDemo) {
    ENGINE_FIELD(isMutedTXT);
    ENGINE_FIELD(muteButtonTXT);
    ENGINE_METHOD(MuteSwitch);
}

void MutablePlayerDemo::MuteSwitch() {
    SetMuted(!IsMuted());
    // Has to follow the change, as the labels are filled from what the player now reports.
    ShowMuteState();
}

void MutablePlayerDemo::ShowMuteState() const {
    isMutedTXT->SetText(IsMuted() ? "Muted" : "Not Muted");
    // The button names what the next press will do, so it is the opposite of the state above.
    muteButtonTXT->SetText(IsMuted() ? "Unmute" : "Mute");
}

ENGINE_DESCRIBE(MusicPlayerDemo) {
    ENGINE_FIELD(track);
    ENGINE_FIELD(overlayTrack);
    ENGINE_METHOD(Play);
    ENGINE_METHOD(PlayDefault);
    ENGINE_METHOD(PlayDefaultImmediate);
    ENGINE_METHOD(PlayOverlay);
    ENGINE_METHOD(Stop);
    ENGINE_METHOD(StopOverlay);
    ENGINE_METHOD(StopAll);
}

void MusicPlayerDemo::Play(float fade) {
    constexpr float volume = 0.25f;
    // One `fade` serves for both fade arguments, and the track plays at a quarter of the volume
    // that the overlay gets.
    MusicPlayer::Play(track, volume, fade, fade);
}

void MusicPlayerDemo::PlayDefault(float fade) {
    MusicPlayer::PlayDefault(fade);
}

void MusicPlayerDemo::PlayDefaultImmediate() {
    // Not a loudness but a marker, since a real volume is not negative.
    constexpr float settingsVolume = -1;
    MusicPlayer::PlayDefault(0, true, settingsVolume, 0);
}

void MusicPlayerDemo::PlayOverlay(float fade) {
    MusicPlayer::PlayOverlay(overlayTrack, 1, fade, fade);
}

void MusicPlayerDemo::Stop(float fade) {
    MusicPlayer::Stop(fade);
}

void MusicPlayerDemo::StopOverlay(float fade) {
    MusicPlayer::StopOverlay(fade);
}

void MusicPlayerDemo::StopAll(float fade) {
    MusicPlayer::StopAll(fade);
}

bool MusicPlayerDemo::IsMuted() const {
    return MusicPlayer::IsMuted();
}

void MusicPlayerDemo::SetMuted(bool muted) {
    MusicPlayer::SetIsMuted(muted);
}

ENGINE_DESCRIBE(SFXPlayerDemo) {
    ENGINE_FIELD(sfxClip);
    ENGINE_METHOD(PlayAudio);
    ENGINE_METHOD(StopAudio);
}

void SFXPlayerDemo::PlayAudio() {
    // Each play overwrites the id. After plays with the ids 4 and 5, a stop ends 5, and 4 can no
    // longer be reached from here.
    latestSFXId = SFXPlayer::Play(sfxClip, true);
}

void SFXPlayerDemo::StopAudio() {
    SFXPlayer::Stop(latestSFXId);
}

bool SFXPlayerDemo::IsMuted() const {
    return SFXPlayer::IsMuted();
}

void SFXPlayerDemo::SetMuted(bool muted) {
    SFXPlayer::SetIsMuted(muted);
}

}
