/*
 * Ties a run's saved state, perk offers and difficulty numbers to the events of its level. When a
 * level concludes, LevelResetter clears the listed objects, the perks and the player's health, and
 * the perk displayer drops its count of owed offers. That count lives in the save, so it outlasts
 * the scene: a level-up raises it and a concluded or impossible offer lowers it.
 * WaveLevelPropertiesManager writes its formulas' results into shared floats whenever a level
 * opens or a wave starts.
 */
#include "levels/waves/RunComponents.h"

#include "combat/actors/SceneReferences.h"
#include "combat/health/modules/DamageModules.h"
#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/scene/Scenes.h"
#include "levels/perks/PerksHandler.h"
#include "levels/progress/ProgressManager.h"
#include "levels/waves/WaveSurvivorLevelManager.h"

namespace PavroKit::GameTemplates::Action {

namespace {

/// The level-up offers of the run that no perk has been chosen from yet.
constexpr std::string_view pendingOffersKey = "LEVEL_UP_PERK_SCREEN_PENDING_OFFERS";

}

Ref<Healthies::ImmunityModule> FindPlayerImmunity() {
    const Ref<Healthies::Healthy>& healthy = SceneReferences::PlayerHealthy();
    return healthy ? healthy->GetModule<Healthies::ImmunityModule>() : nullptr;
}

// The module is checked again after the wait, as it may be gone by then. A routine stopped during
// the wait does not reach the removal, so its activator is left to the next routine that uses the
// same id.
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
        // An entry may be a scene object, whose component is then looked up, or it may be
        // resettable itself. One that is neither is logged, and the rest are still reset.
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
    ENGINE_FIELD(perksCount).Range(0, 100);
    ENGINE_FIELD(immunityDuration);
}

void LevelUpPerkScreenDisplayer::OnEnabled() {
    upgradeLevelSF->OnValueAdd().Add(this, &LevelUpPerkScreenDisplayer::OnLevelsGained);
    ProgressManager::OnLevelConcluded().Add(this, [] { PavroSaveSystem::DeleteKey(pendingOffersKey); });
}

void LevelUpPerkScreenDisplayer::OnStarted() {
    immunityModule = FindPlayerImmunity();
    if (PavroSaveSystem::LoadInt(pendingOffersKey) > 0)
        StartRoutine(OfferWhatIsOwed());
}

void LevelUpPerkScreenDisplayer::OnDisabled() {
    upgradeLevelSF->OnValueAdd().Remove(this);
    ProgressManager::OnLevelConcluded().Remove(this);
}

void LevelUpPerkScreenDisplayer::OnLevelsGained(float levels) {
    if (levels > 1)
        Engine::Log::Error("Leveled up multiple times, this isn't handled. Handle it.");
    // After the run's end nothing more is owed, and the count would pass into the next run.
    if (ProgressManager::IsInLevel())
        PavroSaveSystem::SaveInt(pendingOffersKey, PavroSaveSystem::LoadInt(pendingOffersKey) + 1);
    RequestOffer();
}

Routine LevelUpPerkScreenDisplayer::OfferWhatIsOwed() {
    // The perks are ready once the scene's first frame is over.
    co_await Engine::NextFrame();
    if (!ProgressManager::IsInLevel())
        co_return;
    // The number is read once and counted down here. An offer that waits for the player leaves the
    // saved count as it is, so a loop that watched the save would not end.
    for (int owed = PavroSaveSystem::LoadInt(pendingOffersKey); owed > 0; --owed)
        RequestOffer();
}

// A displayed offer is settled later, through the callback; a refused one is settled right here.
void LevelUpPerkScreenDisplayer::RequestOffer() {
    // An offer that cannot be made is not owed either.
    if (!Roguelike::PerksHandler::DisplayOffer(perksGroup, perksCount, {}, false, false,
                                               {this, &LevelUpPerkScreenDisplayer::OnOfferConcluded}))
        SettleOffer();
}

void LevelUpPerkScreenDisplayer::SettleOffer() {
    // A count of 3 becomes 2, while 1 leads to 0 and removes the key. An offer made outside a
    // level was not counted, so 0 leads to -1, which also removes the key instead of storing a
    // negative debt.
    if (const int owed = PavroSaveSystem::LoadInt(pendingOffersKey) - 1; owed > 0)
        PavroSaveSystem::SaveInt(pendingOffersKey, owed);
    else
        PavroSaveSystem::DeleteKey(pendingOffersKey);
}

void LevelUpPerkScreenDisplayer::OnOfferConcluded() {
    SettleOffer();
    if (immunityDuration <= 0.01f || !immunityModule)
        return;
    // The earlier hold must stop first, as both use the same activator. With 1.5 seconds each and
    // a second choice 1 second after the first, the old routine would otherwise lift the immunity
    // after 0.5 seconds of the new one.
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
        // The opened level may resume at a later wave, so the manager's current wave is used
        // rather than the first.
        Recompute(levelManager->CurrentWaveIndex());
    });
}

void WaveLevelPropertiesManager::OnDisabled() {
    Engine::Scenes::OnLoaded().Remove(this);
    ProgressManager::OnLevelOpened().Remove(this);
}

void WaveLevelPropertiesManager::OnSceneLoaded() {
    const auto found = Engine::Scenes::Find<WaveSurvivorLevelManager>();
    // The exchange stores the new manager and yields the old one. If both are the same, the
    // handler is already attached and is not added again; a scene without a manager clears the
    // reference, and level openings are then ignored.
    if (found != std::exchange(levelManager, found) && found)
        found->OnWaveStart().Add(this, &WaveLevelPropertiesManager::Recompute);
}

// Wave indices start at 0, but the formulas count waves from 1. At level 3 and index 4, the
// stretch is evaluated for wave 5; if it yields 0.5, the level formula is evaluated at 3.5, so it
// must also make sense between whole levels.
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
