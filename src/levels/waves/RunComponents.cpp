#include "levels/waves/RunComponents.h"

#include "combat/actors/SceneReferences.h"
#include "combat/health/modules/DamageModules.h"
#include "core/logging/PavroDebugger.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/scene/Scenes.h"
#include "levels/perks/PerksHandler.h"
#include "levels/progress/ProgressManager.h"
#include "levels/waves/WaveSurvivorLevelManager.h"

namespace PavroKit::GameTemplates::Action {

Ref<Healthies::ImmunityModule> FindPlayerImmunity() {
    const Ref<Healthies::Healthy>& healthy = SceneReferences::PlayerHealthy();
    return healthy ? healthy->GetModule<Healthies::ImmunityModule>() : nullptr;
}

Routine HoldImmunity(Ref<Healthies::ImmunityModule> immunity, std::string activatorId, float seconds) {
    immunity->AddImmunityActivator(activatorId);
    co_await Engine::Seconds(seconds);
    if (immunity)
        immunity->RemoveImmunityActivator(activatorId);
}

ENGINE_DESCRIBE(LevelResetter) {
    ENGINE_FIELD(resettables);
    ENGINE_FIELD(resetPerksHandler);
    ENGINE_FIELD(resetPlayerHealthy);
}

void LevelResetter::OnEnabled() {
    ProgressManager::OnLevelConcluded().Add(this, &LevelResetter::OnLevelConcluded);
}

void LevelResetter::OnDisabled() {
    ProgressManager::OnLevelConcluded().Remove(this);
}

void LevelResetter::OnLevelConcluded() {
    for (const Ref<Engine::Object>& entry : resettables) {
        const auto object = entry.As<SceneObject>();
        if (const auto resettable = object ? object->GetComponent<IResettable>() : entry.As<IResettable>())
            resettable->ResetSavedData();
        else
            PavroDebugger::Log(
                "Level Resetter",
                fmt::format("The object {} is not an IResettable. Can not rest.", entry ? entry->Name() : ""),
                LogType::Error, Owner().Get());
    }
    if (resetPerksHandler)
        Roguelike::PerksHandler::ResetSavedData();
    if (resetPlayerHealthy && SceneReferences::PlayerHealthy())
        SceneReferences::PlayerHealthy()->ResetSavedData();
}

ENGINE_DESCRIBE(LevelUpPerkScreenDisplayer) {
    ENGINE_FIELD(upgradeLevelSF);
    ENGINE_FIELD(perksGroup);
    ENGINE_FIELD(perksCount);
    ENGINE_FIELD(immunityDuration);
}

void LevelUpPerkScreenDisplayer::OnEnabled() {
    upgradeLevelSF->OnValueAdd().Add(this, &LevelUpPerkScreenDisplayer::OnLevelsGained);
}

void LevelUpPerkScreenDisplayer::OnStarted() {
    immunityModule = FindPlayerImmunity();
}

void LevelUpPerkScreenDisplayer::OnDisabled() {
    upgradeLevelSF->OnValueAdd().Remove(this);
}

void LevelUpPerkScreenDisplayer::OnLevelsGained(float levels) {
    if (levels > 1)
        Engine::Log::Error("Leveled up multiple times, this isn't handled. Handle it.");
    Roguelike::PerksHandler::DisplayOffer(perksGroup, perksCount, {}, false, false,
                                          {this, &LevelUpPerkScreenDisplayer::OnOfferConcluded});
}

void LevelUpPerkScreenDisplayer::OnOfferConcluded() {
    if (immunityDuration <= 0.01f || !immunityModule)
        return;
    immunity.Stop();
    immunity = StartRoutine(HoldImmunity(immunityModule, "level_up_perk_screen", immunityDuration));
}

ENGINE_DESCRIBE(WaveLevelPropertiesManager::LevelProperty) {
    ENGINE_FIELD(propertyName);
    ENGINE_FIELD(propertySF);
    ENGINE_FIELD(propertyByLevel);
    ENGINE_FIELD(propertyStretchByWave);
}

ENGINE_DESCRIBE(WaveLevelPropertiesManager::WaveProperty) {
    ENGINE_FIELD(propertyName);
    ENGINE_FIELD(propertySF);
    ENGINE_FIELD(propertyByWave);
}

ENGINE_DESCRIBE(WaveLevelPropertiesManager) {
    ENGINE_FIELD(levelProperties);
    ENGINE_FIELD(waveProperties);
    ENGINE_FIELD(clearsCount);
}

void WaveLevelPropertiesManager::OnEnabled() {
    Engine::Scenes::OnLoaded().Add(this, &WaveLevelPropertiesManager::OnSceneLoaded);
    ProgressManager::OnLevelOpened().Add(this, [this](const Ref<GameLevel>&, int levelNumber) {
        if (!levelManager)
            return;
        openedLevelNumber = levelNumber;
        Recompute(levelManager->CurrentWaveIndex());
    });
}

void WaveLevelPropertiesManager::OnDisabled() {
    Engine::Scenes::OnLoaded().Remove(this);
    ProgressManager::OnLevelOpened().Remove(this);
}

void WaveLevelPropertiesManager::OnSceneLoaded() {
    const auto found = Engine::Scenes::Find<WaveSurvivorLevelManager>();
    if (found != std::exchange(levelManager, found) && found)
        found->OnWaveStart().Add(this, &WaveLevelPropertiesManager::Recompute);
}

void WaveLevelPropertiesManager::Recompute(int waveIndex) {
    const auto waveNumber = static_cast<float>(waveIndex + 1);
    for (const LevelProperty& property : levelProperties) {
        const float level = static_cast<float>(openedLevelNumber) + property.propertyStretchByWave.Evaluate(waveNumber);
        property.propertySF->Set(property.propertyByLevel.Evaluate(level));
    }
    for (const WaveProperty& property : waveProperties)
        property.propertySF->Set(property.propertyByWave.Evaluate(waveNumber));
}

}
