#include "levels/between/WaveCompleteReactor.h"

#include "core/saving/PavroSaveSystem.h"
#include "core/utilities/Annotations.h"
#include "engine/scene/Scenes.h"
#include "levels/perks/PerksHandler.h"
#include "levels/progress/ProgressManager.h"
#include "levels/waves/WaveSurvivorLevelManager.h"

namespace PavroKit::GameTemplates::Action {

namespace {

constexpr std::string_view suppressorId = "wave_complete_reactor";
/// The index in the list of the step under way after a wave that is not the last.
constexpr std::string_view currentStepKey = "WAVE_COMPLETE_REACTOR_CURRENT_STEP";

}

ENGINE_DESCRIBE(WaveCompleteModule) {
    ENGINE_FIELD(triggerAfterLastWave);
    ENGINE_FIELD(triggerAfterNormalWave);
}

void WaveCompleteModule::Initialize(Ref<WaveCompleteReactor> owner) {
    reactor = std::move(owner);
    OnInitialize();
}

ENGINE_DESCRIBE(WaveCompleteModulesContainer) {
    ENGINE_FIELD(modules);
    type.ShortForm("modules");
    type.Annotate(PolymorphicListContainerAttribute{"modules", false, "Module", "Modules"});
}

ENGINE_DESCRIBE(WaveCompleteReactor) {
    ENGINE_FIELD(modulesContainer);
}

void WaveCompleteReactor::OnCreated() {
    survivorLevelManager = Engine::Scenes::Find<WaveSurvivorLevelManager>();
}

void WaveCompleteReactor::OnEnabled() {
    survivorLevelManager->OnWaveEnd().Add(this, &WaveCompleteReactor::OnWaveCompleted);
    ProgressManager::OnLevelConcluded().Add(this, &WaveCompleteReactor::OnLevelConcluded);
}

void WaveCompleteReactor::OnStarted() {
    for (const auto& module : modulesContainer.modules)
        module->Initialize(this);
    if (PavroSaveSystem::HasKey(currentStepKey))
        StartRoutine(ResumeChain(PavroSaveSystem::LoadInt(currentStepKey)));
}

void WaveCompleteReactor::OnDisabled() {
    if (survivorLevelManager)
        survivorLevelManager->OnWaveEnd().Remove(this);
    ProgressManager::OnLevelConcluded().Remove(this);
}

Routine WaveCompleteReactor::RunChain(int waveIndex, int firstStep) {
    const bool wasLastWave = survivorLevelManager->IsLastWave(waveIndex);
    const auto& modules = modulesContainer.modules;

    survivorLevelManager->AddNextWaveStartSuppressor(suppressorId);
    const auto applies = [wasLastWave](const WaveCompleteModule& module) {
        return wasLastWave ? module.TriggerAfterLastWave() : module.TriggerAfterNormalWave();
    };
    // A chain that comes back after a relaunch finds the player as the earlier steps had left them.
    for (int step = 0; step < firstStep && step < std::ssize(modules); ++step)
        if (applies(*modules[step]))
            modules[step]->Reapply();
    for (int step = firstStep; step < std::ssize(modules); ++step) {
        // After a quit, a reward or an offer would be saved into the next run.
        if (!ProgressManager::IsInLevel())
            break;
        const auto& module = modules[step];
        if (!applies(*module))
            continue;
        // A step that ends at once is committed in the same frame as the move to the next, so that none is paid twice.
        // After the last wave the level is won, which would end a chain that came back.
        if (!wasLastWave)
            PavroSaveSystem::SaveInt(currentStepKey, step);
        co_await StartRoutine(module->Process(waveIndex + 1));
    }
    PavroSaveSystem::DeleteKey(currentStepKey);
    survivorLevelManager->RemoveNextWaveStartSuppressor(suppressorId);
}

Routine WaveCompleteReactor::ResumeChain(int step) {
    // Held from the start: the level must not begin the next wave in the meantime.
    survivorLevelManager->AddNextWaveStartSuppressor(suppressorId);
    // The scene's other components and the perks are ready once its first frame is over. Any level-up offers still
    // owed come first, as they did before the relaunch, so that the next step waits for the last offer.
    co_await Engine::NextFrame();
    co_await Engine::EndOfFrame();

    // Between waves, the saved index is already that of the next one.
    const int endedWave = survivorLevelManager->CurrentWaveIndex() - 1;
    if (ProgressManager::IsInLevel() && endedWave >= 0 && step >= 0)
        co_await StartRoutine(RunChain(endedWave, step));
    PavroSaveSystem::DeleteKey(currentStepKey);
    survivorLevelManager->RemoveNextWaveStartSuppressor(suppressorId);
}

void WaveCompleteReactor::OnLevelConcluded() {
    PavroSaveSystem::DeleteKey(currentStepKey);
}

ENGINE_DESCRIBE(WaveCompleteScreenDisplayer) {
    ENGINE_FIELD(delay);
    ENGINE_FIELD(perksGroup);
    ENGINE_FIELD(perksCount).Range(0, 100);
    ENGINE_FIELD(dontShowAfterLastWave);
}

void WaveCompleteScreenDisplayer::OnCreated() {
    survivorLevelManager = Engine::Scenes::Find<WaveSurvivorLevelManager>();
}

void WaveCompleteScreenDisplayer::OnEnabled() {
    survivorLevelManager->OnWaveEnd().Add(this, &WaveCompleteScreenDisplayer::OnWaveCompleted);
}

void WaveCompleteScreenDisplayer::OnDisabled() {
    if (survivorLevelManager)
        survivorLevelManager->OnWaveEnd().Remove(this);
}

void WaveCompleteScreenDisplayer::OnWaveCompleted(int waveIndex) {
    if (!dontShowAfterLastWave || !survivorLevelManager->IsLastWave(waveIndex))
        StartRoutine(OfferAfterDelay());
}

Routine WaveCompleteScreenDisplayer::OfferAfterDelay() {
    co_await Engine::Seconds(delay);
    Roguelike::PerksHandler::DisplayOffer(perksGroup, perksCount);
}

}
