#pragma once

#include "core/easing/Ranges.h"
#include "engine/audio/AudioClip.h"

namespace PavroKit {

class SoundEffectData;

enum class SoundEffectProviderType { Single = 0, Random = 1, Sequence = 2, DataAsset = 10 };

/// A sound for the audio manager, and how to play it. Content may write just the clip's path.
class SoundEffect {
    ENGINE_RECORD(SoundEffect);

public:
    /// `Sequence` picks at random too, and `DataAsset` gives none.
    Ref<Engine::AudioClip> GetPlayableClip() const;

    /// Drawn afresh from its range each time, like `Pitch`.
    float Volume() const { return volumeRange.GetRandomValue(); }
    void SetVolume(float value) { SetVolumeRange(value, value); }
    void SetVolumeRange(float min, float max) { volumeRange = {min, max}; }
    float Pitch() const { return pitchRange.GetRandomValue(); }
    void SetPitch(float value) { SetPitchRange(value, value); }
    void SetPitchRange(float min, float max) { pitchRange = {min, max}; }

    float FadeInDuration() const { return fadeInOut.x; }
    void SetFadeInDuration(float seconds) { fadeInOut.x = seconds; }
    float FadeOutDuration() const { return fadeInOut.y; }
    void SetFadeOutDuration(float seconds) { fadeInOut.y = seconds; }
    float Delay() const { return delay; }
    void SetDelay(float seconds) { delay = seconds; }

    /// Empty for the main player.
    const std::string& PlayerGUID() const { return playerGUID; }

private:
    SoundEffectProviderType clipType = SoundEffectProviderType::Single;
    Ref<Engine::AudioClip> clip;
    std::vector<Ref<Engine::AudioClip>> clips;
    Ref<SoundEffectData> data;
    FloatRange volumeRange{1, 1};
    FloatRange pitchRange{1, 1};
    Vec2 fadeInOut;
    float delay = 0;
    std::string playerGUID;
};

/// A sound effect in a file of its own.
class SoundEffectData final : public DataAsset {
    ENGINE_TYPE(SoundEffectData, DataAsset);

public:
    const PavroKit::SoundEffect& SoundEffect() const { return soundEffect; }

private:
    PavroKit::SoundEffect soundEffect;
};

}
