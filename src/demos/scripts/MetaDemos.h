// Scene scripts that try out the economy and the basic progression.
#pragma once

#include "core/Core.h"
#include "economy/casual/consumables/ConsumableIncreaseAnimationData.h"

namespace Engine {
class Label;
class Rect;
}

namespace PavroKit::RPG {
class Inventory;
class StorableScriptableObject;
}

/// Lets the casual-game kit's "coins" fly from a point to their bar.
class ConsumablesDemo final : public Engine::Component {
    ENGINE_TYPE(ConsumablesDemo, Engine::Component);

public:
    void AddCoins();

private:
    float coinsToAdd = 100;
    Engine::Ref<Engine::Rect> coinStartPoint;
    KCasualGameKit::ConsumableIncreaseAnimationData coinIncreaseAnim;
};

namespace PavroKit::Demos {

/// The least that the level of a daily challenge has to do.
class DailyChallengeLevelDemo final : public Component {
    ENGINE_TYPE(DailyChallengeLevelDemo, Component);

public:
    void Win();
    /// The player has lost: the challenge ends here, though the screen that says so stays until `Fail`.
    void Lose();
    void Fail();

protected:
    void OnStarted() override;
};

/// The least that a level of `BasicProgressManager` has to do.
class LevelManager final : public Component {
    ENGINE_TYPE(LevelManager, Component);

public:
    void CompleteLevel();
    void FailLevel();

protected:
    void OnCreated() override;

private:
    Ref<Engine::Label> levelTitle;
};

namespace RPGElements {

/// Puts an item into an inventory.
class InventoryDemoCollector final : public Component {
    ENGINE_TYPE(InventoryDemoCollector, Component);

public:
    void Collect();

private:
    Ref<RPG::StorableScriptableObject> storable;
    Ref<RPG::Inventory> inventory;
};

}

}
