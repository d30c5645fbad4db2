/*
 * Holds music as data: a track asset says how many sources it needs, and a record pairs such an
 * asset with its playback values. The player asks the asset for the count, borrows that many
 * sources and hands them to a processor.
 */
#pragma once

#include "core/Core.h"
#include "engine/audio/AudioClip.h"

namespace PavroKit {

/// A piece of music for the audio manager.
class MusicTrackData : public DataAsset {
    ENGINE_TYPE(MusicTrackData, DataAsset);

public:
    // The number of sources borrowed for one play. It must cover every index that the track's
    // processor uses.
    virtual int RequiredAudioSources() const = 0;
};

/// A loop with an optional intro and outro, of which only the loop is played.
class SimpleMusicTrackData final : public MusicTrackData {
    ENGINE_TYPE(SimpleMusicTrackData, MusicTrackData);

public:
    // One each for intro, loop and outro. The processor plays the loop at index 1, so fewer than
    // two would break it.
    int RequiredAudioSources() const override { return 3; }

    const Ref<Engine::AudioClip>& Intro() const { return intro; }
    const Ref<Engine::AudioClip>& Loop() const { return loop; }
    const Ref<Engine::AudioClip>& Outro() const { return outro; }

private:
    Ref<Engine::AudioClip> intro;
    Ref<Engine::AudioClip> loop;
    Ref<Engine::AudioClip> outro;
};

/// A track and how to play it.
class MusicTrack {
    ENGINE_RECORD(MusicTrack);

public:
    const Ref<MusicTrackData>& Track() const { return track; }
    void SetTrack(Ref<MusicTrackData> value) { track = std::move(value); }
    float Volume() const { return volume; }
    void SetVolume(float value) { volume = value; }
    float Pitch() const { return pitch; }
    void SetPitch(float value) { pitch = value; }
    float FadeInDuration() const { return fadeInDuration; }
    void SetFadeInDuration(float value) { fadeInDuration = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    const std::string& PlayerGUID() const { return playerGUID; }

private:
    Ref<MusicTrackData> track;
    float volume = 1;
    float pitch = 1;
    float fadeInDuration = 0;
    bool loop = true;
    std::string playerGUID;
};

}
