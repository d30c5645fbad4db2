/*
 * Lists the fields of the sound-effect descriptions for the engine, and draws a random clip for
 * those that hold several.
 */
#include "audio/players/SFXClip.h"

#include "engine/math/Random.h"

namespace PavroKit {

ENGINE_DESCRIBE(RangedSFX) {
    ENGINE_FIELD(VolumeRange);
    ENGINE_FIELD(PitchRange);
    ENGINE_FIELD(FadeInDurationRange);
    ENGINE_FIELD(DelayRange);
}

ENGINE_DESCRIBE(SFXClipContainerSO) {
    type.Menu("Pavro Kit/Audio/SFX Clip Container");
    ENGINE_FIELD(clip);
}

ENGINE_DESCRIBE(SFXClip) {
    type.ShortForm("clip");
    ENGINE_FIELD(clip);
    ENGINE_FIELD_AS("Clip", clip);
    ENGINE_FIELD(clipSO);
}

ENGINE_DESCRIBE(SFXClips) {
    type.ShortForm("Clips");
    ENGINE_FIELD(Clips);
}

ENGINE_DESCRIBE(SFXByID) {
    ENGINE_FIELD(Clip);
    ENGINE_FIELD(ID);
}

Ref<AudioClip> SFXClips::GetClip() const {
    // An empty list is caught before an index is drawn, so it gives a null clip and uses up no
    // random number.
    return Clips.empty() ? nullptr : Clips[Engine::Random::Index(Clips.size())];
}

}
