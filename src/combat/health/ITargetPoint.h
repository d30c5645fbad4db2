#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Something with a spot that attackers aim at, and where damage texts appear.
class ITargetPoint {
public:
    virtual ~ITargetPoint() = default;

    virtual const Ref<SceneObject>& TargetPoint() const = 0;
};

}
