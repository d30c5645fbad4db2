/*
 * Keeps one master player and two groups of players, one for sounds and one for music, in a global
 * state, and forwards each call to the player that a GUID picks or to a whole group. `Initialize`
 * fills the state from the settings; while the groups are empty, plays and stops have no player to
 * reach and do nothing. Volume and mute changes flow from the master to the other players through
 * its events. The sound overloads narrow down to the longest one, which alone starts a sound on a
 * player.
 */
#include "audio/manager/AudioManager.h"

#include "audio/manager/SoundEffectsPlayer.h"
#include "audio/music/MusicTracksPlayer.h"
#include "core/logging/PavroDebugger.h"
#include "core/settings/PavroSettings.h"

namespace PavroKit {

namespace {

/// The main player of one kind, then the additional ones; empty while the manager is inert.
template <class Player>
struct Players {
    // Adds the main player first, because `Main` and `FindAdditional` go by position. An
    // additional player that repeats the GUID of an earlier additional one is reported and left
    // out: of the GUIDs A, B, A, the third gets no player. The main player's own GUID is not
    // compared.
    void Create(const AudioPlayersSettings& settings, AudioPlayer& master) {
        Add(settings.MainPlayer(), master);
        for (const AudioPlayerData& data : settings.AdditionalPlayers()) {
            if (FindAdditional(data.GUID()))
                PavroDebugger::Log("Audio Manager", fmt::format("The player '{}' repeats a GUID.", data.Name()),
                                   LogType::Error, &settings);
            else
                Add(data, master);
        }
    }

    // The player starts from the master's present volume and mute, and follows its events from
    // then on. Pausing is not passed on, so a pause of the master does not reach the players.
    void Add(const AudioPlayerData& data, AudioPlayer& master) {
        Player& player = all.emplace_back(data, master.Volume(), master.IsMuted());
        master.OnVolumeChanged().Add(&player, &AudioPlayer::SetMasterVolume);
        master.OnMuteStateChanged().Add(&player, &AudioPlayer::SetMasterMuted);
    }

    Player* Main() { return all.empty() ? nullptr : &all.front(); }

    // Starts at 1 to pass over the main player, whose own GUID therefore finds nothing here.
    Player* FindAdditional(std::string_view guid) {
        for (std::size_t i = 1; i < all.size(); ++i)
            if (all[i].GUID() == guid)
                return &all[i];
        return nullptr;
    }

    // Gives null only when the group is empty. An empty GUID skips the search, so it means the
    // main player even if an additional one were listed with an empty GUID.
    Player* Choose(std::string_view guid) {
        Player* additional = guid.empty() ? nullptr : FindAdditional(guid);
        return additional ? additional : Main();
    }

    // A deque, because adding at its end leaves the earlier elements where they are: the master's
    // events were given their addresses. A vector would have to move its elements to grow, and an
    // `AudioPlayer` can be neither copied nor moved.
    std::deque<Player> all;
};

// The master is set only once all three settings modules were found, so its presence tells whether
// the manager is running. Members are destroyed in reverse order, so the players go before the
// master whose events they follow.
struct State {
    std::optional<AudioPlayer> masterPlayer;
    Players<SoundEffectsPlayer> sounds;
    Players<MusicTracksPlayer> music;
};

Players<SoundEffectsPlayer>& Sounds() {
    return Engine::Global<State>().sounds;
}

Players<MusicTracksPlayer>& Music() {
    return Engine::Global<State>().music;
}

}

// The GUID counts only for an additional sound player; `GetAudioPlayer` ignores it for the other
// types.
ENGINE_DESCRIBE(AudioPlayerReference) {
    type.ShortForm("playerType");
    ENGINE_FIELD(playerType);
    ENGINE_FIELD(targetPlayerGUID);
}

// Fetches all three modules before it builds anything, so a missing one leaves the state untouched
// instead of half filled. It expects empty groups, since `Create` adds to a group without clearing
// it.
void AudioManager::Initialize() {
    const auto audioSettings = PavroSettings::GetSettings<AudioSettings>();
    const auto soundsSettings = PavroSettings::GetSettings<SoundsSettings>();
    const auto musicSettings = PavroSettings::GetSettings<MusicSettings>();
    if (!audioSettings || !soundsSettings || !musicSettings)
        return;

    // The master has nothing above it, so it gets the neutral values 1 and false: its own volume
    // of 0.8 stays 0.8 × 1 = 0.8. It comes first because the players copy its volume and mute,
    // which its constructor may have loaded from the save.
    AudioPlayer& master = Engine::Global<State>().masterPlayer.emplace(audioSettings->MasterPlayer(), 1.f, false);
    Sounds().Create(*soundsSettings, master);
    Music().Create(*musicSettings, master);
}

Ref<AudioPlayer> AudioManager::GetAudioPlayer(const AudioPlayerReference& reference) {
    auto& masterPlayer = Engine::Global<State>().masterPlayer;
    if (!masterPlayer)
        return nullptr;

    switch (reference.PlayerType()) {
    case AudioPlayerType::MasterPlayer: return &*masterPlayer;
    case AudioPlayerType::MainSoundPlayer: return Sounds().Main();
    case AudioPlayerType::MainMusicPlayer: return Music().Main();
    // Unlike `Choose`, this does not fall back to the main player: an unknown GUID throws.
    case AudioPlayerType::AdditionalSoundPlayer:
        if (AudioPlayer* player = Sounds().FindAdditional(reference.TargetPlayerGUID()))
            return player;
        throw std::runtime_error("No additional sound player found with GUID: " + reference.TargetPlayerGUID());
    }
    // Reached only by a value outside the enum, since each case above returns or throws.
    throw std::out_of_range("PlayerType: Invalid audio player type specified.");
}

int AudioManager::PlaySoundEffect(const SoundEffect& soundEffect, bool loop, AudioCallbacks callbacks) {
    return PlaySoundEffect(Ref<PavroAudioSource>(), soundEffect, loop, std::move(callbacks));
}

// Clip, volume and pitch are read before a player is looked for, so they are drawn even while the
// manager is inert.
int AudioManager::PlaySoundEffect(const Ref<PavroAudioSource>& source, const SoundEffect& soundEffect, bool loop,
                                  AudioCallbacks callbacks) {
    // Named one by one, because the order of the draws decides what a seed gives.
    const auto clip = soundEffect.GetPlayableClip();
    const float volume = soundEffect.Volume();
    const float pitch = soundEffect.Pitch();
    // C++ leaves the order in which arguments are evaluated open, so another value that draws at
    // random needs its own statement above, not a place in this call.
    return PlaySoundEffect(source, clip, volume, pitch, soundEffect.FadeInDuration(), soundEffect.FadeOutDuration(),
                           soundEffect.Delay(), loop, soundEffect.PlayerGUID(), std::move(callbacks));
}

int AudioManager::PlaySoundEffect(const Ref<AudioClip>& clip, float volume, float pitch, bool loop, Guid playerGUID) {
    return PlaySoundEffect(nullptr, clip, volume, pitch, loop, playerGUID);
}

int AudioManager::PlaySoundEffect(const Ref<AudioClip>& clip, float volume, float pitch, float fadeInDuration,
                                  float fadeOutDuration, float delay, bool loop, Guid playerGUID,
                                  AudioCallbacks callbacks) {
    return PlaySoundEffect(nullptr, clip, volume, pitch, fadeInDuration, fadeOutDuration, delay, loop, playerGUID,
                           std::move(callbacks));
}

int AudioManager::PlaySoundEffect(const Ref<PavroAudioSource>& source, const Ref<AudioClip>& clip, float volume,
                                  float pitch, bool loop, Guid playerGUID) {
    // The three zeros are the fade-in, the fade-out and the delay.
    return PlaySoundEffect(source, clip, volume, pitch, 0, 0, 0, loop, playerGUID);
}

// The id belongs to the chosen player, so later calls need the same GUID: a sound started on
// player B as 7 is paused with 7 and B, while 7 alone asks the main player.
int AudioManager::PlaySoundEffect(const Ref<PavroAudioSource>& source, const Ref<AudioClip>& clip, float volume,
                                  float pitch, float fadeInDuration, float fadeOutDuration, float delay, bool loop,
                                  Guid playerGUID, AudioCallbacks callbacks) {
    auto* player = Sounds().Choose(playerGUID);
    return player ? player->Play(clip, volume, pitch, fadeInDuration, fadeOutDuration, delay, loop, source,
                                 std::move(callbacks))
                  : -1;
}

void AudioManager::PauseSoundEffect(int audioId, Guid playerGUID) {
    if (auto* player = Sounds().Choose(playerGUID))
        player->PauseClip(audioId);
}

void AudioManager::UnpauseSoundEffect(int audioId, Guid playerGUID) {
    if (auto* player = Sounds().Choose(playerGUID))
        player->UnpauseClip(audioId);
}

void AudioManager::PauseAllSoundEffectsOnPlayer(std::string_view pauserId, Guid playerGUID) {
    if (auto* player = Sounds().Choose(playerGUID))
        player->Pause(pauserId);
}

// Lets go of this id's hold only: a player paused by both "menu" and "ad" stays paused until each
// has let go.
void AudioManager::UnpauseAllSoundEffectsOnPlayer(std::string_view pauserId, Guid playerGUID) {
    if (auto* player = Sounds().Choose(playerGUID))
        player->Unpause(pauserId);
}

// Holds the main and the additional sound players under the same id. Music is left running;
// `PauseAllMusicTracks` is its counterpart.
void AudioManager::PauseAllSoundEffects(std::string_view pauserId) {
    for (auto& player : Sounds().all)
        player.Pause(pauserId);
}

void AudioManager::UnpauseAllSoundEffects(std::string_view pauserId) {
    for (auto& player : Sounds().all)
        player.Unpause(pauserId);
}

bool AudioManager::StopSoundEffect(int audioId, float fadeOutDuration, Guid playerGUID) {
    auto* player = Sounds().Choose(playerGUID);
    return player && player->StopClip(audioId, fadeOutDuration);
}

void AudioManager::StopAllSoundEffectOnPlayer(float fadeOutDuration, Guid playerGUID) {
    if (auto* player = Sounds().Choose(playerGUID))
        player->StopAll(fadeOutDuration);
}

void AudioManager::StopAllSoundEffects(float fadeOutDuration) {
    for (auto& player : Sounds().all)
        player.StopAll(fadeOutDuration);
}

// False also when there is no player to ask, so it does not tell a finished sound from an inert
// manager.
bool AudioManager::IsSoundEffectPlaying(int soundId, Guid playerGUID) {
    auto* player = Sounds().Choose(playerGUID);
    return player && player->IsClipPlaying(soundId);
}

bool AudioManager::IsSoundEffectPaused(int soundId, Guid playerGUID) {
    auto* player = Sounds().Choose(playerGUID);
    return player && player->IsClipPaused(soundId);
}

bool AudioManager::IsSoundEffectPlayerPaused(Guid playerGUID) {
    auto* player = Sounds().Choose(playerGUID);
    return player && player->IsPaused();
}

// The record's own GUID is not used here. The pause and query calls that take a record do use it,
// so pass `PlayerGUID()` of the record if they are to find this track.
void AudioManager::PlayMusic(const MusicTrack& musicTrack, Guid playerGUID, AudioCallbacks callbacks) {
    PlayMusic(musicTrack.Track(), musicTrack.Volume(), musicTrack.Pitch(), musicTrack.FadeInDuration(),
              musicTrack.Loop(), playerGUID, std::move(callbacks));
}

// Gives no id: later calls name the music by its track and the player's GUID.
void AudioManager::PlayMusic(const Ref<MusicTrackData>& track, float volume, float pitch, float fadeInDuration,
                             bool loop, Guid playerGUID, AudioCallbacks callbacks) {
    if (auto* player = Music().Choose(playerGUID))
        player->Play(track, volume, pitch, fadeInDuration, loop, std::move(callbacks));
}

void AudioManager::PauseMusicTrack(const Ref<MusicTrackData>& track, Guid playerGUID) {
    if (auto* player = Music().Choose(playerGUID))
        player->PauseTrack(track);
}

void AudioManager::UnpauseMusicTrack(const Ref<MusicTrackData>& track, Guid playerGUID) {
    if (auto* player = Music().Choose(playerGUID))
        player->UnpauseTrack(track);
}

void AudioManager::PauseAllMusicTracksOnPlayer(std::string_view pauserId, Guid playerGUID) {
    if (auto* player = Music().Choose(playerGUID))
        player->Pause(pauserId);
}

void AudioManager::UnpauseAllMusicTracksOnPlayer(std::string_view pauserId, Guid playerGUID) {
    if (auto* player = Music().Choose(playerGUID))
        player->Unpause(pauserId);
}

void AudioManager::PauseAllMusicTracks(std::string_view pauserId) {
    for (auto& player : Music().all)
        player.Pause(pauserId);
}

void AudioManager::UnpauseAllMusicTracks(std::string_view pauserId) {
    for (auto& player : Music().all)
        player.Unpause(pauserId);
}

void AudioManager::StopMusicTrack(const Ref<MusicTrackData>& track, float fadeOutDuration, Guid playerGUID) {
    if (auto* player = Music().Choose(playerGUID))
        player->StopTrack(track, fadeOutDuration);
}

void AudioManager::StopAllMusicTracksOnPlayer(float fadeOutDuration, Guid playerGUID) {
    if (auto* player = Music().Choose(playerGUID))
        player->StopAll(fadeOutDuration);
}

// Gives each music player the same fade-out; the sound players are not touched.
void AudioManager::StopAllMusicTracks(float fadeOutDuration) {
    for (auto& player : Music().all)
        player.StopAll(fadeOutDuration);
}

bool AudioManager::IsMusicTrackPlaying(const Ref<MusicTrackData>& track, Guid playerGUID) {
    auto* player = Music().Choose(playerGUID);
    return player && player->IsTrackPlaying(track);
}

bool AudioManager::IsMusicTrackPaused(const Ref<MusicTrackData>& track, Guid playerGUID) {
    auto* player = Music().Choose(playerGUID);
    return player && player->IsTrackPaused(track);
}

}
