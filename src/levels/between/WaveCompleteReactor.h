#pragma once

#include "core/Core.h"

namespace PavroKit::Roguelike {
class PerksGroup;
}

namespace PavroKit::GameTemplates::Action {

class WaveCompleteReactor;
class WaveSurvivorLevelManager;

/// One step between two waves.
class WaveCompleteModule : public Engine::Described {
    ENGINE_TYPE(WaveCompleteModule, Engine::Described);

public:
    bool TriggerAfterLastWave() const { return triggerAfterLastWave; }
    bool TriggerAfterNormalWave() const { return triggerAfterNormalWave; }

    void Initialize(Ref<WaveCompleteReactor> owner);
    /// The next step follows when it ends. `waveNumber` counts from 1.
    virtual Routine Process(int waveNumber) = 0;
    /// For a chain that a relaunch resumes after this step: puts back what the step leaves in place, such as a state of
    /// the player. A step that pays or offers something leaves nothing, and must not do it again.
    virtual void Reapply() {}

protected:
    virtual void OnInitialize() {}

    Ref<WaveCompleteReactor> reactor;

private:
    bool triggerAfterLastWave = true;
    bool triggerAfterNormalWave = true;
};

/// Content may write just the list.
struct WaveCompleteModulesContainer {
    ENGINE_RECORD(WaveCompleteModulesContainer);

    std::vector<std::shared_ptr<WaveCompleteModule>> modules;
};

/// Runs its steps in order whenever a wave ends, and holds back the next wave, or the win, until they are over.
///
/// The steps after a wave that is not the last are owed to the player: the step under way is saved, and a launch
/// that finds one goes back to it and carries on from there, with the steps before it reapplied. The wave's own index
/// is saved already as that of the next.
class WaveCompleteReactor final : public Component {
    ENGINE_TYPE(WaveCompleteReactor, Component);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void OnWaveCompleted(int waveIndex) { StartRoutine(RunChain(waveIndex, 0)); }
    Routine RunChain(int waveIndex, int firstStep);
    Routine ResumeChain(int step);
    void OnLevelConcluded();

    WaveCompleteModulesContainer modulesContainer;

    Ref<WaveSurvivorLevelManager> survivorLevelManager;
};

/// The simple alternative to the reactor: offers perks some time after a wave, without holding back the next.
class WaveCompleteScreenDisplayer final : public Component {
    ENGINE_TYPE(WaveCompleteScreenDisplayer, Component);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnWaveCompleted(int waveIndex);
    Routine OfferAfterDelay();

    float delay = 2;
    Ref<Roguelike::PerksGroup> perksGroup;
    int perksCount = 3;
    bool dontShowAfterLastWave = true;

    Ref<WaveSurvivorLevelManager> survivorLevelManager;
};

}
