#pragma once

#include "core/assets/PavroAsset.h"
#include "core/graph/blackboard/ExternalBlackboard.h"

namespace PavroKit {

/// Publishes the player as the "Target Actor" of the blackboard that all enemies share.
class EnemiesGlobalBlackboard final : public Component {
    ENGINE_TYPE(EnemiesGlobalBlackboard, Component);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { blackboardReference.Release(); }

private:
    void SetPlayerProperty();

    PavroAsset<ExternalBlackboard> blackboardReference;

    GenericExposableProperty<Ref<PavroActor>>* playerProperty = nullptr;
};

}
