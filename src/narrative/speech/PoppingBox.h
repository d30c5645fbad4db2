#pragma once

#include "core/easing/Easing.h"

namespace PavroKit {

/// A box of speech that scales in when its line begins and out when it ends.
class PoppingBox : public Component {
    ENGINE_TYPE(PoppingBox, Component);

protected:
    /// How far it is shown, `time` seconds into its line: 0 to 1, or beyond with an easing that overshoots.
    float Presence(float time, float hideStartTime) const;

    float showDuration = 1;
    EasingType showEasing;
    float hideDuration = 0.3f;
    EasingType hideEasing;
};

/// The share of `duration` that has passed, from 0 to 1. What takes no time is finished as soon as it begins.
inline float ShareOf(float elapsed, float duration) {
    return duration > 0 ? Math::Clamp01(elapsed / duration) : elapsed >= 0 ? 1.f : 0.f;
}

}
