#include "levels/waves/WaveSurvivorLevelManager.h"

#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "combat/health/Healthy.h"
#include "combat/input/PlayerMoves.h"
#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"
#include "engine/storage/Store.h"
#include "levels/progress/ProgressManager.h"
#include "levels/spawning/EnemiesSet.h"
#include "levels/spawning/EnemiesSpawner.h"

namespace PavroKit::GameTemplates::Action {

namespace {

constexpr std::string_view currentWaveKey = "WAVE_SURVIVOR_LEVEL_CURRENT_WAVE";
/// The seconds that the current wave has left when it goes on from a revive, which is where a relaunch comes back to.
constexpr std::string_view remainingTimeKey = "WAVE_SURVIVOR_LEVEL_REMAINING_TIME";
constexpr std::string_view logTag = "Wave Survivor Level Manager";

}

ENGINE_DESCRIBE(SurvivorLevelManager) {}

ENGINE_DESCRIBE(WaveSurvivorLevelManager) {
    ENGINE_FIELD(spawner);
    ENGINE_FIELD(onWaveStart);
    ENGINE_FIELD(onWaveEnd);
    ENGINE_METHOD(EndCurrentWave);
}

int WaveSurvivorLevelManager::WavesCount() const {
    return WavesInitiated() ? static_cast<int>(manualWavesEnemiesGenerator->Waves().size()) : 0;
}

void WaveSurvivorLevelManager::AddNextWaveStartSuppressor(std::string_view suppressorId) {
    nextWaveStartSuppressors.AddController(suppressorId);
}

void WaveSurvivorLevelManager::RemoveNextWaveStartSuppressor(std::string_view suppressorId) {
    nextWaveStartSuppressors.RemoveController(suppressorId);
}

void WaveSurvivorLevelManager::ResetSavedData() {
    PavroSaveSystem::DeleteKey(currentWaveKey);
    PavroSaveSystem::DeleteKey(remainingTimeKey);
}

void WaveSurvivorLevelManager::OnEnabled() {
    ListenToPlayer();
    ProgressManager::OnLevelConcluded().Add(this, &WaveSurvivorLevelManager::OnLevelConcluded);
}

void WaveSurvivorLevelManager::OnDisabled() {
    if (playerHealthy)
        playerHealthy->Events().RemoveListener(this);
    ProgressManager::OnLevelConcluded().Remove(this);
}

void WaveSurvivorLevelManager::OnStarted() {
    if (!InitiateWaves())
        return;
    playerHealthy = SceneReferences::PlayerHealthy();
    ListenToPlayer();
    joystick = SceneReferences::Joystick();
    ListenForFirstInput(true);
}

void WaveSurvivorLevelManager::OnDestroyed() {
    if (enemiesSet)
        enemiesSet->Release();
}

bool WaveSurvivorLevelManager::InitiateWaves() {
    if (!ProgressManager::IsInLevel()) {
        PavroDebugger::Log(logTag, "The scene was not opened as a level, so no waves will come.", LogType::Warning,
                           this);
        return false;
    }
    const auto level = ProgressManager::OpenedLevel().As<SurvivorLevel>();
    const auto generator = level ? level->EnemiesGenerator().As<ManualWavesEnemiesGenerator>() : nullptr;
    if (!generator || generator->Waves().empty() || !level->EnemiesSet()) {
        PavroDebugger::Log(logTag, "The opened level must be a survivor level with enemies and at least one wave.",
                           LogType::Error, this);
        return false;
    }

    enemiesSet = level->EnemiesSet();
    enemiesSet->Load();
    manualWavesEnemiesGenerator = generator;
    currentWaveIndex = std::clamp(PavroSaveSystem::LoadInt(currentWaveKey), 0, WavesCount() - 1);
    if (PavroSaveSystem::HasKey(remainingTimeKey))
        resumedRemainingTime = PavroSaveSystem::LoadFloat(remainingTimeKey);
    return true;
}

void WaveSurvivorLevelManager::FrameUpdate() {
    // After a relaunch between waves, the steps that were left come first.
    if (receivedJoystickInput && !nextWaveStartSuppressors.HasAnyController() && !std::exchange(started, true))
        StartCurrentWave();
    if (isWaveActive && !isPlayerDead) {
        currentWaveRemainingTime = currentWaveEndTime - Time::Now();
        if (currentWaveRemainingTime <= 0)
            EndCurrentWave();
    }
}

void WaveSurvivorLevelManager::StartCurrentWave() {
    if (hasConcluded)
        return;
    const auto& wave = manualWavesEnemiesGenerator->Waves()[currentWaveIndex];
    for (const auto& entry : wave.enemies)
        if (Ref<AI3::Enemy> enemy; enemiesSet->TryGetEnemyBySlot(entry.enemySlot.Value(), enemy))
            spawner->AddEnemy(enemy, entry.maxLiveCount, entry.durationToReachMaxCount);

    currentWaveDuration = static_cast<float>(wave.duration);
    currentWaveRemainingTime = std::min(resumedRemainingTime.value_or(currentWaveDuration), currentWaveDuration);
    resumedRemainingTime.reset();
    currentWaveEndTime = Time::Now() + currentWaveRemainingTime;
    spawner->Activate();
    isWaveActive = true;
    // A wave pays only once it is over: a relaunch before then finds the save as it was here.
    Engine::Store::BeginStretch();
    onWaveStart.Raise(currentWaveIndex);
}

void WaveSurvivorLevelManager::EndCurrentWave() {
    if (!isWaveActive || hasConcluded)
        return;
    spawner->Deactivate();
    isWaveActive = false;
    // The steps after the last wave do not come back after a relaunch, which plays it again: it pays as the level is
    // won.
    if (!IsLastWave(currentWaveIndex))
        Engine::Store::EndStretch();
    PavroSaveSystem::DeleteKey(remainingTimeKey);
    // What the wave gave, and the wave to come, which the steps after it start to write in this frame.
    Engine::Store::SaveNow();
    onWaveEnd.Raise(currentWaveIndex);
    if (!hasConcluded)
        StartRoutine(WaveEndSequence());
}

Routine WaveSurvivorLevelManager::WaveEndSequence() {
    const bool wasLastWave = IsLastWave(currentWaveIndex);
    if (!wasLastWave)
        PavroSaveSystem::SaveInt(currentWaveKey, ++currentWaveIndex);

    while (nextWaveStartSuppressors.HasAnyController())
        co_await Engine::NextFrame();

    if (!wasLastWave)
        StartCurrentWave();
    else if (!hasConcluded)
        ProgressManager::WinOpenedLevel();
}

void WaveSurvivorLevelManager::ListenToPlayer() {
    if (!playerHealthy)
        return;
    playerHealthy->Events().OnDeath.Add(this, &WaveSurvivorLevelManager::OnPlayerDeath);
    playerHealthy->Events().OnRevive.Add(this, &WaveSurvivorLevelManager::OnPlayerRevive);
}

void WaveSurvivorLevelManager::OnJoystickPressed() {
    receivedJoystickInput = true;
    ListenForFirstInput(false);
}

void WaveSurvivorLevelManager::ListenForFirstInput(bool listen) {
    const auto& player = SceneReferences::Player();
    const PlayerMoves moves{joystick, player ? player->Owner()->GetComponent<Engine::PlayerInput>() : nullptr};
    if (listen)
        moves.Listen(this, &WaveSurvivorLevelManager::OnJoystickPressed);
    else
        moves.StopListening(this);
}

void WaveSurvivorLevelManager::OnPlayerDeath() {
    isPlayerDead = true;
    // The death stands, and with it what the wave gave until then, as the end of the level would keep it.
    Engine::Store::EndStretch();
    if (!hasConcluded)
        ProgressManager::FailOpenedLevel();
}

void WaveSurvivorLevelManager::OnPlayerRevive() {
    isPlayerDead = false;
    if (!isWaveActive || hasConcluded)
        return;
    // From here the wave pays again only once it is over, and a relaunch comes back to this moment of it.
    PavroSaveSystem::SaveFloat(remainingTimeKey, currentWaveEndTime - Time::Now());
    Engine::Store::BeginStretch();
}

void WaveSurvivorLevelManager::OnLevelConcluded() {
    hasConcluded = true;
    Engine::Store::EndStretch();
    ResetSavedData();
}

}
