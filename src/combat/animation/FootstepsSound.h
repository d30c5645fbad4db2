#pragma once

#include "audio/players/SFXClip.h"

namespace PavroKit::CharacterControls {

/// Plays a footstep at the events of a walk clip, one sound at a time for each foot.
class FootstepsSound final : public Component {
    ENGINE_TYPE(FootstepsSound, Component);

public:
    void LeftFootstepContact() { PlayFootstep(leftFootstepSFXID); }
    void RightFootstepContact() { PlayFootstep(rightFootstepSFXID); }

private:
    void PlayFootstep(int& lastSoundID) const;

    SFXClips footstepSFX;

    int leftFootstepSFXID = -1;
    int rightFootstepSFXID = -1;
};

}
