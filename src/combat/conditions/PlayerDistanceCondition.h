#pragma once

#include "core/conditions/BasicConditions.h"

namespace PavroKit {

/// Compares the distance between the player and an object with a threshold. False while there is no player.
class PlayerDistanceCondition final : public DistanceConditionBase {
    ENGINE_TYPE(PlayerDistanceCondition, DistanceConditionBase);

    bool PerformCheck() override;

    Ref<SceneObject> target;
};

}
