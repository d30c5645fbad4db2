#pragma once

#include "core/influences/ControlReceiver.h"
#include "levels/waves/SurvivorLevel.h"

namespace PavroKit {
class OnScreenJoystick;
}

namespace PavroKit::Healthies {
class Healthy;
}

namespace PavroKit::GameTemplates::Action {

class EnemiesSpawner;

/// The base of the components that run a survivor level.
class SurvivorLevelManager : public Component {
    ENGINE_TYPE(SurvivorLevelManager, Component);

protected:
    SurvivorLevelManager() = default;
};

/// Runs the waves of the opened `SurvivorLevel`, from the player's first press of the joystick, or first step with the
/// keys, on. A wave ends on its timer; the last one wins the level, and the player's death fails it. A resumed level
/// starts at the wave that was next.
///
/// A wave is a stretch of the save (`Engine::Store::BeginStretch`): what it gives is kept once it is over (the last
/// one, once the level is won), or at the player's death, and a relaunch in the middle of it comes back to its start
/// with the player holding what they held then. After a revive the wave goes on as a new stretch, and a relaunch comes
/// back to the moment of the revive. A scene that goes in the middle of a wave ends its stretch, as any does.
class WaveSurvivorLevelManager final : public SurvivorLevelManager, public IResettable {
    ENGINE_TYPE(WaveSurvivorLevelManager, SurvivorLevelManager);

public:
    /// From its first frame on.
    bool WavesInitiated() const { return bool(manualWavesEnemiesGenerator); }
    int WavesCount() const;
    /// From 0. Between two waves it is already that of the next.
    int CurrentWaveIndex() const { return currentWaveIndex; }
    bool IsLastWave(int waveIndex) const { return waveIndex >= WavesCount() - 1; }
    bool IsWaveActive() const { return isWaveActive; }
    float CurrentWaveDuration() const { return currentWaveDuration; }
    float CurrentWaveRemainingTime() const { return currentWaveRemainingTime; }
    /// Whether the player's next press starts a wave: before the first of this launch, once no steps between waves,
    /// such as those that a relaunch came back to, hold it, and unless the level has ended.
    bool AwaitsFirstPress() const { return !started && !hasConcluded && !nextWaveStartSuppressors.HasAnyController(); }

    /// No wave starts, and the level is not won, while any suppressor is held. Add one within `OnWaveEnd`.
    void AddNextWaveStartSuppressor(std::string_view suppressorId);
    void RemoveNextWaveStartSuppressor(std::string_view suppressorId);

    /// As if its time were up. Ignored between waves.
    void EndCurrentWave();
    void ResetSavedData() override;

    // Both with the wave's index.
    Event<int>& OnWaveStart() { return onWaveStart; }
    Event<int>& OnWaveEnd() { return onWaveEnd; }

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void FrameUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    bool InitiateWaves();
    void StartCurrentWave();
    Routine WaveEndSequence();

    void ListenToPlayer();
    void OnJoystickPressed();
    void ListenForFirstInput(bool listen);
    void OnPlayerDeath();
    void OnPlayerRevive();
    void OnLevelConcluded();

    Ref<EnemiesSpawner> spawner;
    Event<int> onWaveStart;
    Event<int> onWaveEnd;

    Ref<Healthies::Healthy> playerHealthy;
    Ref<OnScreenJoystick> joystick;
    Ref<EnemiesSet> enemiesSet;
    Ref<ManualWavesEnemiesGenerator> manualWavesEnemiesGenerator;
    ControlReceiver nextWaveStartSuppressors;

    int currentWaveIndex = 0;
    float currentWaveDuration = 0;
    float currentWaveEndTime = 0;
    float currentWaveRemainingTime = 0;
    /// Set when the level reopens in a wave that went on from a revive.
    std::optional<float> resumedRemainingTime;
    /// Also set by the player's own input, as the keys on the desktop, which does not go through the joystick.
    bool receivedJoystickInput = false;
    bool started = false;
    bool isWaveActive = false;
    bool isPlayerDead = false;
    /// The scene outlives the run, for which nothing may be saved any more.
    bool hasConcluded = false;
};

}
