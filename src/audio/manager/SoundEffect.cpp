/*
 * Registers the fields of a sound effect and of its asset form, and chooses the clip that a play
 * will use from the effect's provider type.
 */
#include "audio/manager/SoundEffect.h"

#include "core/utilities/Annotations.h"
#include "engine/math/Random.h"

namespace PavroKit {

ENGINE_DESCRIBE(SoundEffect) {
    type.ShortForm("clip");
    ENGINE_FIELD(clipType);
    ENGINE_FIELD(clip);
    ENGINE_FIELD(clips);
    ENGINE_FIELD(data);
    ENGINE_FIELD(volumeRange);
    ENGINE_FIELD(pitchRange);
    ENGINE_FIELD(fadeInOut);
    ENGINE_FIELD(delay);
    ENGINE_FIELD(playerGUID);
    type.Annotate(FloatRangeMinMaxAttribute{0, 1}, "volumeRange");
    type.Annotate(TwoNumbersInputAttribute{"Fade", "x", "in", "y", "out"}, "fadeInOut");
}

Ref<Engine::AudioClip> SoundEffect::GetPlayableClip() const {
    using enum SoundEffectProviderType;
    if (clipType == Single)
        return clip;
    // An empty list must not reach the random index, so it falls through to the null below, which
    // callers have to expect.
    if ((clipType == Random || clipType == Sequence) && !clips.empty())
        return clips[Engine::Random::Index(clips.size())];
    return nullptr;
}

ENGINE_DESCRIBE(SoundEffectData) {
    type.Menu("Pavro Kit/Audio/Sound Effect");
    ENGINE_FIELD(soundEffect);
}

}
