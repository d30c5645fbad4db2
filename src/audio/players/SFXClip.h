// The sound-effect descriptions that gameplay components hold in their fields and hand to `SFXPlayer::Play`.
#pragma once

#include "core/easing/Ranges.h"
#include "engine/audio/AudioClip.h"

namespace PavroKit {

using Engine::AudioClip;

/// A sound whose values are drawn afresh for every play.
class ISFX {
public:
    virtual ~ISFX() = default;

    virtual Ref<AudioClip> GetClip() const = 0;
    virtual float GetVolume() const = 0;
    virtual float GetPitch() const = 0;
    virtual float GetFadeInDuration() const = 0;
    virtual float GetDelay() const = 0;
};

/// A sound that draws its values from authored ranges.
class RangedSFX : public ISFX {
    ENGINE_RECORD(RangedSFX);

public:
    float GetVolume() const override { return VolumeRange.GetRandomValue(); }
    float GetPitch() const override { return PitchRange.GetRandomValue(); }
    float GetFadeInDuration() const override { return FadeInDurationRange.GetRandomValue(); }
    float GetDelay() const override { return DelayRange.GetRandomValue(); }

    FloatRange VolumeRange{1, 1};
    FloatRange PitchRange{1, 1};
    FloatRange FadeInDurationRange;
    FloatRange DelayRange;

protected:
    RangedSFX() = default;
    RangedSFX(FloatRange volumeRange, FloatRange pitchRange) : VolumeRange(volumeRange), PitchRange(pitchRange) {}
};

/// One clip for several descriptions to share.
class SFXClipContainerSO final : public DataAsset {
    ENGINE_TYPE(SFXClipContainerSO, DataAsset);

public:
    const Ref<AudioClip>& GetClip() const { return clip; }

private:
    Ref<AudioClip> clip;
};

/// One clip. Content may write just the clip's path.
class SFXClip final : public RangedSFX {
    ENGINE_RECORD(SFXClip, RangedSFX);

public:
    SFXClip() = default;
    SFXClip(Ref<AudioClip> clip, FloatRange volumeRange, FloatRange pitchRange)
        : RangedSFX(volumeRange, pitchRange), clip(std::move(clip)) {}

    /// Its own clip, or else the shared one.
    Ref<AudioClip> Clip() const { return clip || !clipSO ? clip : clipSO->GetClip(); }
    void SetClip(Ref<AudioClip> value) { clip = std::move(value); }
    Ref<AudioClip> GetClip() const override { return Clip(); }

private:
    Ref<AudioClip> clip;
    Ref<SFXClipContainerSO> clipSO;
};

/// One of several clips, at random. Content may write just the list.
class SFXClips final : public RangedSFX {
    ENGINE_RECORD(SFXClips, RangedSFX);

public:
    SFXClips() = default;
    SFXClips(std::vector<Ref<AudioClip>> clips, FloatRange volumeRange, FloatRange pitchRange)
        : RangedSFX(volumeRange, pitchRange), Clips(std::move(clips)) {}

    Ref<AudioClip> GetClip() const override;

    std::vector<Ref<AudioClip>> Clips;
};

struct SFXByID {
    ENGINE_RECORD(SFXByID);

    SFXClip Clip;
    std::string ID;
};

}
