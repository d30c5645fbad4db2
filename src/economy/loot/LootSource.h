#pragma once

#include "core/events/ListenToEvent.h"

namespace PavroKit::Healthies {
class Healthy;
}

namespace PavroKit::Loot {

class DropLootAnimationData;
class LootLayersData;

/// Rolls a drop table whenever the event that it is bound to fires, and has the `LootHandler` drop the result.
class LootSource : public Component {
    ENGINE_TYPE(LootSource, Component);

public:
    void DropLoot();

protected:
    void OnCreated() override;
    void OnEnabled() override { dropLootAction.StartListening(); }
    void OnDisabled() override { dropLootAction.StopListening(); }

private:
    ListenToEvent dropLootAction;
    /// Without it, the loot just appears at the spawn point.
    Ref<DropLootAnimationData> dropLootAnimationData;
    Ref<LootLayersData> layersData;
    /// None for its own object.
    Ref<SceneObject> customSpawnPoint;
};

/// Also drops when the character on its object dies.
class HealthyLootSource final : public LootSource {
    ENGINE_TYPE(HealthyLootSource, LootSource);

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    Ref<Healthies::Healthy> healthy;
};

}
