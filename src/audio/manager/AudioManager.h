#pragma once

#include "audio/manager/AudioPlayer.h"
#include "audio/manager/SoundEffect.h"
#include "audio/music/MusicTrackData.h"
#include "audio/sources/PavroAudioSource.h"

namespace PavroKit {

enum class AudioPlayerType { MasterPlayer, MainSoundPlayer, AdditionalSoundPlayer, MainMusicPlayer };

/// Names one of the manager's players in content, which may write just the type.
class AudioPlayerReference {
    ENGINE_RECORD(AudioPlayerReference);

public:
    AudioPlayerReference(AudioPlayerType type = AudioPlayerType::MasterPlayer, std::string guid = {})
        : playerType(type), targetPlayerGUID(std::move(guid)) {}

    AudioPlayerType PlayerType() const { return playerType; }
    const std::string& TargetPlayerGUID() const { return targetPlayerGUID; }

private:
    AudioPlayerType playerType;
    std::string targetPlayerGUID;
};

/// Routes sounds and music to the players that the settings describe, all under one master volume and mute.
/// It shares nothing with `SFXPlayer` and `MusicPlayer`.
///
/// A GUID that no additional player has, the empty one included, means the main player of that kind. Without its three
/// settings modules the manager is inert: plays give -1 and queries false.
class AudioManager {
public:
    using Guid = std::string_view;

    /// Start-up hook, before the first scene.
    static void Initialize();

    /// None while the manager is inert. Throws when the reference names no player.
    static Ref<AudioPlayer> GetAudioPlayer(const AudioPlayerReference& reference);

    // Sound effects. A play gives its id on the chosen player; with a `source`, it plays on that one of the caller's.

    static int PlaySoundEffect(const SoundEffect& soundEffect, bool loop = false, AudioCallbacks callbacks = {});
    static int PlaySoundEffect(const Ref<PavroAudioSource>& source, const SoundEffect& soundEffect, bool loop = false,
                               AudioCallbacks callbacks = {});
    static int PlaySoundEffect(const Ref<AudioClip>& clip, float volume, float pitch, bool loop = false,
                               Guid playerGUID = {});
    static int PlaySoundEffect(const Ref<AudioClip>& clip, float volume, float pitch, float fadeInDuration,
                               float fadeOutDuration, float delay, bool loop = false, Guid playerGUID = {},
                               AudioCallbacks callbacks = {});
    static int PlaySoundEffect(const Ref<PavroAudioSource>& source, const Ref<AudioClip>& clip, float volume,
                               float pitch, bool loop = false, Guid playerGUID = {});
    static int PlaySoundEffect(const Ref<PavroAudioSource>& source, const Ref<AudioClip>& clip, float volume,
                               float pitch, float fadeInDuration, float fadeOutDuration, float delay, bool loop = false,
                               Guid playerGUID = {}, AudioCallbacks callbacks = {});

    static void PauseSoundEffect(int audioId, Guid playerGUID = {});
    static void UnpauseSoundEffect(int audioId, Guid playerGUID = {});
    static void PauseAllSoundEffectsOnPlayer(std::string_view pauserId, Guid playerGUID = {});
    static void UnpauseAllSoundEffectsOnPlayer(std::string_view pauserId, Guid playerGUID = {});
    static void PauseAllSoundEffects(std::string_view pauserId);
    static void UnpauseAllSoundEffects(std::string_view pauserId);

    static bool StopSoundEffect(int audioId, Guid playerGUID = {}) { return StopSoundEffect(audioId, 0.f, playerGUID); }
    static bool StopSoundEffect(int audioId, float fadeOutDuration, Guid playerGUID = {});
    static void StopAllSoundEffectOnPlayer(Guid playerGUID = {}) { StopAllSoundEffectOnPlayer(0.f, playerGUID); }
    static void StopAllSoundEffectOnPlayer(float fadeOutDuration, Guid playerGUID = {});
    static void StopAllSoundEffects(float fadeOutDuration = 0);

    static bool IsSoundEffectPlaying(int soundId, Guid playerGUID);
    static bool IsSoundEffectPaused(int soundId, Guid playerGUID);
    static bool IsSoundEffectPlayerPaused(Guid playerGUID);

    // Music. Playing and stopping a `MusicTrack` go to the player given; the other calls go to the record's own.

    static void PlayMusic(const MusicTrack& musicTrack, Guid playerGUID = {}, AudioCallbacks callbacks = {});
    static void PlayMusic(const Ref<MusicTrackData>& track, float volume, float pitch, float fadeInDuration,
                          bool loop = true, Guid playerGUID = {}, AudioCallbacks callbacks = {});

    static void PauseMusicTrack(const MusicTrack& record) { PauseMusicTrack(record.Track(), record.PlayerGUID()); }
    static void PauseMusicTrack(const Ref<MusicTrackData>& track, Guid playerGUID = {});
    static void UnpauseMusicTrack(const MusicTrack& record) { UnpauseMusicTrack(record.Track(), record.PlayerGUID()); }
    static void UnpauseMusicTrack(const Ref<MusicTrackData>& track, Guid playerGUID = {});
    static void PauseAllMusicTracksOnPlayer(std::string_view pauserId, Guid playerGUID = {});
    static void UnpauseAllMusicTracksOnPlayer(std::string_view pauserId, Guid playerGUID = {});
    static void PauseAllMusicTracks(std::string_view pauserId);
    static void UnpauseAllMusicTracks(std::string_view pauserId);

    static void StopMusicTrack(const MusicTrack& record, float fadeOutDuration = 0, Guid playerGUID = {}) {
        StopMusicTrack(record.Track(), fadeOutDuration, playerGUID);
    }
    static void StopMusicTrack(const Ref<MusicTrackData>& track, float fadeOutDuration = 0, Guid playerGUID = {});
    static void StopAllMusicTracksOnPlayer(Guid playerGUID = {}) { StopAllMusicTracksOnPlayer(0.f, playerGUID); }
    static void StopAllMusicTracksOnPlayer(float fadeOutDuration, Guid playerGUID = {});
    static void StopAllMusicTracks(float fadeOutDuration = 0);

    static bool IsMusicTrackPlaying(const MusicTrack& record) {
        return IsMusicTrackPlaying(record.Track(), record.PlayerGUID());
    }
    static bool IsMusicTrackPlaying(const Ref<MusicTrackData>& track, Guid playerGUID);
    static bool IsMusicTrackPaused(const MusicTrack& record) {
        return IsMusicTrackPaused(record.Track(), record.PlayerGUID());
    }
    static bool IsMusicTrackPaused(const Ref<MusicTrackData>& track, Guid playerGUID);
};

}
