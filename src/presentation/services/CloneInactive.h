#pragma once

#include "core/Core.h"

namespace PavroKit {

/// A copy of `original` in which `part`, the original itself or an object within it, starts inactive, and so gets no
/// callbacks until it is first used.
inline Ref<SceneObject> CloneWithInactive(const Ref<SceneObject>& original, SceneObject& part) {
    const bool wasActive = part.IsActiveSelf();
    part.SetActive(false);
    const Ref<SceneObject> copy = Engine::Clone(original);
    part.SetActive(wasActive);
    return copy;
}

}
