#pragma once

#include "audio/manager/AudioPlayer.h"
#include "audio/sources/PavroAudioSource.h"
#include "core/pools/DynamicPool.h"

namespace PavroKit {

/// Plays any number of overlapping sounds, on pooled sources or on ones that callers own.
/// A play sounds only while neither the player nor its own id is paused.
class SoundEffectsPlayer final : public AudioPlayer {
public:
    SoundEffectsPlayer(AudioPlayerData data, float masterVolume, bool masterIsMuted);

    /// Gives the play's id, or -1 after an error when there is no clip. A play on a caller's `source` replaces the one
    /// that it has, unreported.
    int Play(const Ref<AudioClip>& clip, float volume, float pitch, float fadeInDuration, float fadeOutDuration,
             float delay, bool loop, Ref<PavroAudioSource> source = nullptr, AudioCallbacks callbacks = {});

    void PauseClip(int soundId);
    void UnpauseClip(int soundId);
    bool StopClip(int soundId, float fadeOutDuration = 0);
    void StopAll(float fadeOutDuration = 0) override;

    /// True also while it fades out after a stop.
    bool IsClipPlaying(int soundId) const { return Find(soundId) != nullptr; }
    bool IsClipPaused(int soundId) const { return pausedClips.contains(soundId); }

private:
    void UpdateSourcesVolume() override;
    void UpdateSourcesMuted() override;
    void UpdateSourcesPaused() override;

    Ref<PavroAudioSource> Find(int soundId) const;
    /// A copy: the pool's sources, then the callers'.
    std::vector<Ref<PavroAudioSource>> PlayingSources() const;
    int NextPlayId();
    void Adopt(const Ref<PavroAudioSource>& source);
    void OnAudioSourceFinished(const Ref<PavroAudioSource>& source, int id);
    void OnExternalAudioSourceFinished(const Ref<PavroAudioSource>& source, int id);

    DynamicPool<PavroAudioSource> audioSourcesPool;
    std::vector<Ref<PavroAudioSource>> externalPlayingSources;
    std::map<int, Ref<PavroAudioSource>> playingClipsBySoundId;
    std::set<int> pausedClips;
    int lastPlayId = -1;
};

}
