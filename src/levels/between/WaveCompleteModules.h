#pragma once

#include "core/formulas/FormulasContainer.h"
#include "levels/between/WaveCompleteReactor.h"

namespace Engine {
class Collider;
}

namespace PavroKit {
class LootCollectorModule;
class OnScreenJoystick;
class PlayableActor;
}

namespace PavroKit::Healthies {
class ImmunityModule;
}

namespace PavroKit::GameTemplates::Action {

/// Sends the loot around the player flying to it, and does not wait for that.
class WaveCompleteCollectLootModule final : public WaveCompleteModule {
    ENGINE_TYPE(WaveCompleteCollectLootModule, WaveCompleteModule);

    void OnInitialize() override;
    Routine Process(int waveNumber) override;

    float collectionRange = 20;
    int maxLootCollection = 250;
    LayerMask lootLayers;

    Ref<PlayableActor> player;
    Ref<LootCollectorModule> collector;
    std::vector<Ref<Engine::Collider>> colliders;
};

/// Makes the player immune, or vulnerable again.
class WaveCompleteImmunityToggleModule final : public WaveCompleteModule {
    ENGINE_TYPE(WaveCompleteImmunityToggleModule, WaveCompleteModule);

    void OnInitialize() override;
    Routine Process(int waveNumber) override;
    void Reapply() override;

    bool immunityState = false;

    Ref<Healthies::ImmunityModule> immunityModule;
};

/// Offers perks, and waits for the choice.
class WaveCompletePerksOfferModule final : public WaveCompleteModule {
    ENGINE_TYPE(WaveCompletePerksOfferModule, WaveCompleteModule);

    Routine Process(int waveNumber) override;

    Ref<Roguelike::PerksGroup> perksGroup;
    int perksCount = 3;

    bool isConcluded = false;
};

/// Pays for the wave.
class WaveCompleteRewardModule final : public WaveCompleteModule {
    ENGINE_TYPE(WaveCompleteRewardModule, WaveCompleteModule);

    Routine Process(int waveNumber) override;

    Ref<ScriptableFloat> scriptableFloat;
    /// All that has been paid by the end of a wave.
    FormulasContainer totalRewardByWave;
};

/// Takes the player's controls away, or gives them back.
class WaveCompleteToggleControlsModule final : public WaveCompleteModule {
    ENGINE_TYPE(WaveCompleteToggleControlsModule, WaveCompleteModule);

    void OnInitialize() override;
    Routine Process(int waveNumber) override;
    void Reapply() override;

    bool controlsState = false;
    bool controlJoystick = true;

    Ref<PlayableActor> player;
    Ref<OnScreenJoystick> joystick;
};

class WaveCompleteWaitModule final : public WaveCompleteModule {
    ENGINE_TYPE(WaveCompleteWaitModule, WaveCompleteModule);

    Routine Process(int) override { co_await Engine::Seconds(duration, unscaledTime); }

    float duration = 1;
    bool unscaledTime = false;
};

}
