// Plain authored data about consumables, with no behaviour of its own.
#pragma once

#include "core/Core.h"

namespace Engine {
class Sprite;
}
namespace PavroKit::Consumables {
class Consumable;
}
namespace PavroKit::RPG {
class StorableScriptableObject;
}

/// One consumable of the casual-game kit's store.
class ConsumableData final : public Engine::DataAsset {
    ENGINE_TYPE(ConsumableData, Engine::DataAsset);

public:
    std::string ID;
    std::string DisplayName;
    Engine::Ref<Engine::Sprite> Icon;
    float StartingValue = 0;
    bool IsRechargeable = false;
    /// Minutes between two charges.
    float ChargingDuration = 0;
    float ChargeAmount = 0;
    bool IsCapped = false;
    float MaximumAmount = 0;
};

namespace PavroKit::ExternalSDKs::BalancySDK {

/// The consumable that an item id of the live-ops service stands for.
struct BalancyItemConsumable {
    ENGINE_RECORD(BalancyItemConsumable);

    int unnyID = 0;
    Ref<Consumables::Consumable> consumable;
};

/// The same for a storable.
struct BalancyItemStorable {
    ENGINE_RECORD(BalancyItemStorable);

    int unnyID = 0;
    Ref<RPG::StorableScriptableObject> storable;
};

}
