// Debug actions for the buttons of a development scene.
#pragma once

#include "economy/consumables/ConsumableChange.h"

namespace PavroKit {

namespace Roguelike {
class PerksGroup;
}
namespace RPG {
class StorableScriptableObject;
}

namespace GameTemplates {

/// Ends the opened level.
class LevelControlTest final : public Component {
    ENGINE_TYPE(LevelControlTest, Component);

public:
    void WinLevel();
    void FailLevel();
    void QuitLevel();
};

}

}

/// Displays an offer of three perks.
class PerksOfferDisplayTest final : public Engine::Component {
    ENGINE_TYPE(PerksOfferDisplayTest, Engine::Component);

public:
    void Display();

private:
    Engine::Ref<PavroKit::Roguelike::PerksGroup> perksGroup;
};

/// Grants its rewards, three of each storable, on the rewards screen.
class RewarderTest final : public Engine::Component {
    ENGINE_TYPE(RewarderTest, Engine::Component);

public:
    void Reward();

private:
    std::vector<PavroKit::Consumables::ConsumableChange> consumableRewards;
    std::vector<Engine::Ref<PavroKit::RPG::StorableScriptableObject>> storableRewards;
};
