#include "levels/between/WaveCompleteReactor.h"

#include "core/utilities/Annotations.h"
#include "engine/scene/Scenes.h"
#include "levels/perks/PerksHandler.h"
#include "levels/progress/ProgressManager.h"
#include "levels/waves/WaveSurvivorLevelManager.h"

namespace PavroKit::GameTemplates::Action {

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
}

void WaveCompleteReactor::OnStarted() {
    for (const auto& module : modulesContainer.modules)
        module->Initialize(this);
}

void WaveCompleteReactor::OnDisabled() {
    if (survivorLevelManager)
        survivorLevelManager->OnWaveEnd().Remove(this);
}

Routine WaveCompleteReactor::RunChain(int waveIndex) {
    constexpr std::string_view suppressorId = "wave_complete_reactor";
    const bool wasLastWave = survivorLevelManager->IsLastWave(waveIndex);

    survivorLevelManager->AddNextWaveStartSuppressor(suppressorId);
    for (const auto& module : modulesContainer.modules) {
        // After a quit, a reward or an offer would be saved into the next run.
        if (!ProgressManager::IsInLevel())
            break;
        if (wasLastWave ? module->TriggerAfterLastWave() : module->TriggerAfterNormalWave())
            co_await StartRoutine(module->Process(waveIndex + 1));
    }
    survivorLevelManager->RemoveNextWaveStartSuppressor(suppressorId);
}

ENGINE_DESCRIBE(WaveCompleteScreenDisplayer) {
    ENGINE_FIELD(delay);
    ENGINE_FIELD(perksGroup);
    ENGINE_FIELD(perksCount);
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
