/*
 * Keeps the volume, mute and pause state of one player. A setter stores the value, updates the
 * sources through a virtual hook, saves it if the settings allow and raises the event last, so
 * that listeners find everything up to date. Values from the master only update the sources: they
 * are neither saved nor announced here.
 */
#include "audio/manager/AudioPlayer.h"

#include "core/saving/PavroSaveSystem.h"
#include "engine/storage/Store.h"

namespace PavroKit {

namespace {

// The player's GUID completes both keys, so changing it in the settings loses sight of the saved
// values.
constexpr const char* volumeSaveKey = "AUDIO_PLAYER_VOLUME_";
constexpr const char* muteStateSaveKey = "AUDIO_PLAYER_MUTE_STATE_";

}

AudioPlayer::AudioPlayer(AudioPlayerData playerData, float masterVolume, bool masterIsMuted)
    : data(std::move(playerData)),
      playerVolume(data.DefaultVolume()),
      isMuted(data.MutedByDefault()),
      masterVolume(masterVolume),
      masterIsMuted(masterIsMuted),
      pausersReceiver([this] { SetPaused(true); }, {}, [this] { SetPaused(false); }) {
    if (data.EnableSaveAndLoad()) {
        // Settings: a level's wave that is played again keeps what was set during it.
        Engine::Store::KeepThroughStretches(volumeSaveKey);
        Engine::Store::KeepThroughStretches(muteStateSaveKey);
        // The default from the settings goes in as the fallback. Loading sets the field directly,
        // so no event is raised and no hook runs.
        playerVolume = PavroSaveSystem::LoadFloat(volumeSaveKey + GUID(), playerVolume);
        isMuted = PavroSaveSystem::LoadBool(muteStateSaveKey + GUID(), isMuted);
    }
}

void AudioPlayer::SetVolume(float volume) {
    playerVolume = volume;
    UpdateSourcesVolume();
    if (data.EnableSaveAndLoad())
        PavroSaveSystem::SaveFloat(volumeSaveKey + GUID(), volume);
    onVolumeChanged.Raise(volume);
}

void AudioPlayer::SetIsMuted(bool muted) {
    isMuted = muted;
    UpdateSourcesMuted();
    if (data.EnableSaveAndLoad())
        PavroSaveSystem::SaveBool(muteStateSaveKey + GUID(), muted);
    onMuteStateChanged.Raise(muted);
}

void AudioPlayer::SetMasterVolume(float volume) {
    masterVolume = volume;
    UpdateSourcesVolume();
}

void AudioPlayer::SetMasterMuted(bool muted) {
    masterIsMuted = muted;
    UpdateSourcesMuted();
}

void AudioPlayer::SetPaused(bool paused) {
    isPaused = paused;
    UpdateSourcesPaused();
    onPuaseStateChanged.Raise(paused);
}

}
