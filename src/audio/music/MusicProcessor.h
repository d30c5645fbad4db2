#pragma once

#include "audio/music/MusicTrackData.h"
#include "audio/sources/PavroAudioSource.h"

namespace PavroKit {

/// Runs one playing track on the sources that it needs. It is always owned by a `std::shared_ptr`.
class MusicProcessor : public Engine::Tracked {
public:
    struct Setup {
        Ref<MusicTrackData> track;
        float localVolume;
        float pitch;
        float fadeInDuration;
        bool loop;
        std::vector<Ref<PavroAudioSource>> audioSources;
        /// The track is over, and its sources can go back.
        Callback<MusicProcessor&> onConclude;
        AudioCallbacks callbacks;
    };

    explicit MusicProcessor(Setup setup) : setup(std::move(setup)) {}

    virtual void Play() = 0;
    /// Concludes once every source has stopped.
    void Stop(float fadeOutDuration);
    void Pause();
    void Unpause();

    const Ref<MusicTrackData>& Track() const { return setup.track; }
    const std::vector<Ref<PavroAudioSource>>& AudioSources() const { return setup.audioSources; }

    void SetIsMuted(bool muted);
    float ExternalVolume() const { return externalVolume; }
    void SetExternalVolume(float volume);
    void SetAudioSourcesVolume(float volume);

protected:
    void Conclude();

    Setup setup;

private:
    float externalVolume = 0;
    bool concluded = false;
};

/// Plays the loop of a `SimpleMusicTrackData` on the second of its three sources; those of intro and outro stay idle.
class SimpleMusicProcessor final : public MusicProcessor {
public:
    using MusicProcessor::MusicProcessor;

    void Play() override;
};

}
