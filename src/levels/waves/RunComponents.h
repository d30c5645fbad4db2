// The components of a level scene that keep a run's numbers: they scale them, reward them and clear them.
#pragma once

#include "core/Core.h"
#include "core/formulas/FormulasContainer.h"

namespace PavroKit::Healthies {
class ImmunityModule;
}

namespace PavroKit::Roguelike {
class PerksGroup;
}

namespace PavroKit::GameTemplates::Action {

class WaveSurvivorLevelManager;

/// None when the scene has no player, or its health has no such module.
Ref<Healthies::ImmunityModule> FindPlayerImmunity();
/// Keeps the module immune under that activator for some game seconds.
Routine HoldImmunity(Ref<Healthies::ImmunityModule> immunity, std::string activatorId, float seconds);

/// Clears what belongs to a run when its level concludes.
class LevelResetter final : public Component {
    ENGINE_TYPE(LevelResetter, Component);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnLevelConcluded();

    /// Each is an `IResettable`, or an object that carries one.
    std::vector<Ref<Engine::Object>> resettables;
    bool resetPerksHandler = true;
    bool resetPlayerHealthy = true;
};

/// Answers each level-up with an offer of perks, and shields the player for a moment afterwards.
///
/// An offer is owed from the level-up until a perk is chosen, and a relaunch of the level makes those still owed.
class LevelUpPerkScreenDisplayer final : public Component {
    ENGINE_TYPE(LevelUpPerkScreenDisplayer, Component);

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void OnLevelsGained(float levels);
    Routine OfferWhatIsOwed();
    void RequestOffer();
    void OnOfferConcluded();
    static void SettleOffer();

    Ref<ScriptableFloat> upgradeLevelSF;
    Ref<Roguelike::PerksGroup> perksGroup;
    int perksCount = 3;
    float immunityDuration = 1.5f;

    Ref<Healthies::ImmunityModule> immunityModule;
    RoutineHandle immunity;
};

/// Sets floats, such as the strength of enemies, from the numbers of the level and the wave.
class WaveLevelPropertiesManager final : public Component {
    ENGINE_TYPE(WaveLevelPropertiesManager, Component);

public:
    struct LevelProperty {
        ENGINE_RECORD(LevelProperty);

        std::string propertyName;
        Ref<ScriptableFloat> propertySF;
        FormulasContainer propertyByLevel;
        /// How many levels ahead a wave is: 1 makes it as hard as the next level's first.
        FormulasContainer propertyStretchByWave;
    };

    struct WaveProperty {
        ENGINE_RECORD(WaveProperty);

        std::string propertyName;
        Ref<ScriptableFloat> propertySF;
        FormulasContainer propertyByWave;
    };

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnSceneLoaded();
    void Recompute(int waveIndex);

    std::vector<LevelProperty> levelProperties;
    std::vector<WaveProperty> waveProperties;
    /// Authored, but not read.
    Ref<ScriptableFloat> clearsCount;

    Ref<WaveSurvivorLevelManager> levelManager;
    int openedLevelNumber = 0;
};

}
