#pragma once

#include "audio/manager/AudioPlayer.h"
#include "audio/music/MusicProcessor.h"
#include "core/pools/DynamicPool.h"

namespace PavroKit {

/// Plays one track at a time: a new one fades the others out over its own fade-in.
class MusicTracksPlayer final : public AudioPlayer {
public:
    MusicTracksPlayer(AudioPlayerData data, float masterVolume, bool masterIsMuted);

    /// Does nothing for a track that is playing, or still fading out.
    void Play(const Ref<MusicTrackData>& track, float volume, float pitch, float fadeInDuration, bool loop = true,
              AudioCallbacks callbacks = {});

    bool StopTrack(const Ref<MusicTrackData>& track, float fadeOutDuration = 0.5f);
    void StopAll(float fadeOutDuration = 0) override;
    void PauseTrack(const Ref<MusicTrackData>& track);
    void UnpauseTrack(const Ref<MusicTrackData>& track);

    bool IsTrackPlaying(const Ref<MusicTrackData>& track) const { return Find(track) != nullptr; }
    bool IsTrackPaused(const Ref<MusicTrackData>& track) const { return pausedTracks.contains(track); }

private:
    void UpdateSourcesVolume() override;
    void UpdateSourcesMuted() override;
    void UpdateSourcesPaused() override;

    std::shared_ptr<MusicProcessor> Find(const Ref<MusicTrackData>& track) const;
    void OnProcessorConcluded(MusicProcessor& processor);

    std::vector<std::shared_ptr<MusicProcessor>> playingProcessors;
    DynamicPool<PavroAudioSource> audioSourcesPool;
    std::unordered_set<Ref<MusicTrackData>> pausedTracks;
};

}
