/*
 * Connects demo buttons to AudioManager while their component is enabled. One controller acts on
 * all sounds or all music; the player base class runs the buttons for a single item and leaves the
 * actual playing to its music and sound effect subclasses. The players ask the manager for the
 * current state after each press instead of keeping their own, while the controller keeps two
 * flags. Two small components beside them swap a pair of objects with a toggle and move an object
 * in a circle.
 */
#include "demos/scripts/AudioManagerDemos.h"

#include "audio/manager/AudioManager.h"
#include "audio/sources/PavroAudioSource.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace PavroKit::Demos::Audio {

namespace {

// Pausing and unpausing must pass the same id, so each pair shares one constant.
constexpr std::string_view soundEffectsPauserID = "demo_pause_all_sfx";
constexpr std::string_view musicTracksPauserID = "demo_pause_all_music_tracks";
constexpr float stopAllFadeSeconds = 1;

// The listener's address is the key under which every handler here was added, lambdas included, so
// it is enough to remove them. Null buttons are skipped.
void StopListening(const Component& listener, std::initializer_list<Ref<Engine::Button>> buttons) {
    for (const Ref<Engine::Button>& button : buttons)
        if (button)
            button->onClick.Remove(&listener);
}

}

ENGINE_DESCRIBE(AudioDemoController) {
    ENGINE_FIELD(pauseAllSFXButton);
    ENGINE_FIELD(stopAllSFXButton);
    ENGINE_FIELD(fadeStopAllSFXButton);
    ENGINE_FIELD(pauseAllMusicButton);
    ENGINE_FIELD(stopAllMusicButton);
    ENGINE_FIELD(fadeStopAllMusicButton);
    ENGINE_FIELD(pauseAllSFXButtonUnpauseElements);
    ENGINE_FIELD(pauseAllMusicButtonUnpauseElements);
}

void AudioDemoController::OnEnabled() {
    pauseAllSFXButton->onClick.Add(this, &AudioDemoController::ToggleSoundEffectsPause);
    stopAllSFXButton->onClick.Add(this, [] { AudioManager::StopAllSoundEffects(); });
    fadeStopAllSFXButton->onClick.Add(this, [] { AudioManager::StopAllSoundEffects(stopAllFadeSeconds); });
    pauseAllMusicButton->onClick.Add(this, &AudioDemoController::ToggleMusicTracksPause);
    stopAllMusicButton->onClick.Add(this, [] { AudioManager::StopAllMusicTracks(); });
    fadeStopAllMusicButton->onClick.Add(this, [] { AudioManager::StopAllMusicTracks(stopAllFadeSeconds); });
}

void AudioDemoController::OnDisabled() {
    StopListening(*this, {pauseAllSFXButton, stopAllSFXButton, fadeStopAllSFXButton, pauseAllMusicButton,
                          stopAllMusicButton, fadeStopAllMusicButton});
}

void AudioDemoController::ToggleSoundEffectsPause() {
    // The flag outlives a disable, and disabling does not lift the pause, so the next press after
    // enabling again still unpauses.
    soundEffectsPaused = !soundEffectsPaused;
    if (soundEffectsPaused)
        AudioManager::PauseAllSoundEffects(soundEffectsPauserID);
    else
        AudioManager::UnpauseAllSoundEffects(soundEffectsPauserID);
    // Shows the unpause look exactly while this controller's pause is in force.
    pauseAllSFXButtonUnpauseElements->SetActive(soundEffectsPaused);
}

void AudioDemoController::ToggleMusicTracksPause() {
    musicTracksPaused = !musicTracksPaused;
    if (musicTracksPaused)
        AudioManager::PauseAllMusicTracks(musicTracksPauserID);
    else
        AudioManager::UnpauseAllMusicTracks(musicTracksPauserID);
    pauseAllMusicButtonUnpauseElements->SetActive(musicTracksPaused);
}

ENGINE_DESCRIBE(DemoAudioPlayer) {
    ENGINE_FIELD(stopFadeDuration);
    ENGINE_FIELD(playButton);
    ENGINE_FIELD(pauseButton);
    ENGINE_FIELD(stopFadeButton);
    ENGINE_FIELD(playButtonStopElements);
    ENGINE_FIELD(pauseButtonUnpauseElements);
}

void DemoAudioPlayer::OnEnabled() {
    playButton->onClick.Add(this, &DemoAudioPlayer::TogglePlay);
    pauseButton->onClick.Add(this, &DemoAudioPlayer::TogglePause);
    // The duration is read at the press, so a change made while enabled takes effect.
    stopFadeButton->onClick.Add(this, [this] { Stop(stopFadeDuration); });
}

void DemoAudioPlayer::OnDisabled() {
    StopListening(*this, {playButton, pauseButton, stopFadeButton});
}

void DemoAudioPlayer::TogglePlay() {
    if (IsPlaying())
        Stop(0);
    else
        Play({this, [this] { ShowPlaying(false); }});
    // Asks for the real state instead of assuming success, so a play that did not start leaves the
    // stopped look.
    ShowPlaying(IsPlaying());
}

void DemoAudioPlayer::TogglePause() {
    SetPaused(!IsPaused());
    // Read back from the subclass, so the look follows what really happened to the pause.
    pauseButtonUnpauseElements->SetActive(IsPaused());
}

void DemoAudioPlayer::ShowPlaying(bool playing) const {
    playButtonStopElements->SetActive(playing);
    // Starting and ending both leave nothing paused, so the pause button goes back to its first
    // look in either case.
    pauseButtonUnpauseElements->SetActive(false);
    // Pausing and fading out make sense only for something that plays.
    pauseButton->SetInteractable(playing);
    stopFadeButton->SetInteractable(playing);
}

ENGINE_DESCRIBE(DemoMusicTrackPlayer) {
    ENGINE_FIELD(track);
}

void DemoMusicTrackPlayer::Play(Callback<> onEnd) {
    // The GUID is the one that Stop passes as well, so both calls mean the same player.
    AudioManager::PlayMusic(track, track.PlayerGUID(), {.onEnd = std::move(onEnd)});
}

void DemoMusicTrackPlayer::Stop(float fadeOutDuration) {
    AudioManager::StopMusicTrack(track, fadeOutDuration, track.PlayerGUID());
}

void DemoMusicTrackPlayer::SetPaused(bool paused) {
    Engine::Log::Info(Engine::Format::Bool(IsPaused()));
    if (paused)
        AudioManager::PauseMusicTrack(track);
    else
        AudioManager::UnpauseMusicTrack(track);
}

bool DemoMusicTrackPlayer::IsPlaying() const {
    return AudioManager::IsMusicTrackPlaying(track);
}

bool DemoMusicTrackPlayer::IsPaused() const {
    return AudioManager::IsMusicTrackPaused(track);
}

ENGINE_DESCRIBE(DemoSoundEffectPlayer) {
    ENGINE_FIELD(soundEffect);
    ENGINE_FIELD(customAudioSource);
    ENGINE_FIELD(loop);
}

void DemoSoundEffectPlayer::Play(Callback<> onEnd) {
    const AudioCallbacks callbacks{.onEnd = std::move(onEnd)};
    // A custom source, if set, plays the sound itself; otherwise the manager picks the source.
    // Either way the returned id is kept, because stopping, pausing and both queries name this
    // play by it. Another Play overwrites it, and the earlier play can then no longer be reached
    // from here.
    soundPlayId = customAudioSource ? AudioManager::PlaySoundEffect(customAudioSource, soundEffect, loop, callbacks)
                                    : AudioManager::PlaySoundEffect(soundEffect, loop, callbacks);
}

void DemoSoundEffectPlayer::Stop(float fadeOutDuration) {
    AudioManager::StopSoundEffect(soundPlayId, fadeOutDuration, soundEffect.PlayerGUID());
}

void DemoSoundEffectPlayer::SetPaused(bool paused) {
    if (paused)
        AudioManager::PauseSoundEffect(soundPlayId, soundEffect.PlayerGUID());
    else
        AudioManager::UnpauseSoundEffect(soundPlayId, soundEffect.PlayerGUID());
}

bool DemoSoundEffectPlayer::IsPlaying() const {
    return AudioManager::IsSoundEffectPlaying(soundPlayId, soundEffect.PlayerGUID());
}

bool DemoSoundEffectPlayer::IsPaused() const {
    return AudioManager::IsSoundEffectPaused(soundPlayId, soundEffect.PlayerGUID());
}

}

ENGINE_DESCRIBE(DemoMuteToggle) {
    ENGINE_FIELD(mutedGO);
    ENGINE_FIELD(unMutedGO);
}

void DemoMuteToggle::OnEnabled() {
    const auto toggle = GetComponent<Engine::Toggle>();
    toggle->onValueChanged.Add(this, &DemoMuteToggle::Show);
    // The event tells only of later switches, so the starting state is shown by hand.
    Show(toggle->IsOn());
}

void DemoMuteToggle::OnDisabled() {
    // The toggle is looked up again, not stored, and may be missing by now.
    if (const auto toggle = GetComponent<Engine::Toggle>())
        toggle->onValueChanged.Remove(this);
}

void DemoMuteToggle::Show(bool muted) {
    // The two calls take opposite values, so exactly one of the objects is active.
    mutedGO->SetActive(muted);
    unMutedGO->SetActive(!muted);
}

ENGINE_DESCRIBE(OrbitingAudioSource) {
    ENGINE_FIELD(orbitCenter);
    ENGINE_FIELD(orbitSpeed);
}

void OrbitingAudioSource::FrameUpdate() {
    // Scaled by the frame time to keep the speed independent of the frame rate: 10 degrees per
    // second over half a second turns by 5 degrees.
    const Engine::Quat turn = Engine::Math::AngleAxis(orbitSpeed * Engine::Time::Delta(), Engine::Math::Up);
    const Engine::Vec3 center = orbitCenter->Position();
    // Turning the offset from the center keeps the distance and the height, and turning the
    // rotation by the same amount keeps the same side towards the center. Normalizing stops
    // rounding errors from building up in the rotation over many frames.
    Owner()->SetPositionAndRotation(center + turn * (Owner()->Position() - center),
                                    glm::normalize(turn * Owner()->Rotation()));
}
