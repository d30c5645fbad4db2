/*
 * Starts a footstep sound for a foot only once that foot's previous sound has ended, so the two
 * feet can overlap.
 */
#include "combat/animation/FootstepsSound.h"

#include "audio/players/SFXPlayer.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(FootstepsSound) {
    ENGINE_FIELD(footstepSFX);
    ENGINE_METHOD(LeftFootstepContact);
    ENGINE_METHOD(RightFootstepContact);
}

void FootstepsSound::PlayFootstep(int& lastSoundID) const {
    if (!SFXPlayer::IsPlaying(lastSoundID))
        lastSoundID = SFXPlayer::Play(footstepSFX);
}

}
