#include "levels/ending/LevelEndReviveModule.h"

#include "ads/components/RVButton.h"
#include "combat/actors/SceneReferences.h"
#include "combat/health/Healthy.h"
#include "combat/health/modules/DamageModules.h"
#include "core/influences/TimeScaler.h"
#include "core/logging/PavroDebugger.h"
#include "core/routines/GeneralCoroutinePlayer.h"
#include "core/saving/PavroSaveSystem.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "levels/progress/ProgressManager.h"
#include "levels/waves/RunComponents.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit {

namespace {

constexpr std::string_view remainingRevivesKey = "LEVEL_END_REVIVE_REMAINING_REVIVES";
/// From the death until the ending goes on: a quit in between ends the level as declining the offer would, and as the
/// wait would when no revive is left.
constexpr std::string_view offerKey = "LEVEL_END_REVIVE_OFFER_PENDING";
constexpr std::string_view timeScaleId = "leve_end_revive_module";

void GrantImmunity(float seconds) {
    if (const auto immunity = GameTemplates::Action::FindPlayerImmunity())
        GeneralCoroutinePlayer::StartCoroutine(
            GameTemplates::Action::HoldImmunity(immunity, "level_end_screen_revive", seconds));
    else
        PavroDebugger::Log("Level End Module", "The player's healthy component doesn't have an immunity module.",
                           LogType::Error);
}

}

ENGINE_DESCRIBE(LevelEndReviveModule) {
    type.Menu("Revive");
    ENGINE_FIELD(delay);
    ENGINE_FIELD(uieg);
    ENGINE_FIELD(reviveBTN);
    ENGINE_FIELD(reviveRVSource);
    ENGINE_FIELD(declineBTN);
    ENGINE_FIELD(remainingRevivesCount);
    ENGINE_FIELD(graphicsRaycaster);
    ENGINE_FIELD(revivesCount);
    ENGINE_FIELD(reviveHealth);
    ENGINE_FIELD(immunityDuration);
}

void LevelEndReviveModule::OnInitialize() {
    remainingRevives = PavroSaveSystem::LoadInt(remainingRevivesKey, revivesCount.ValueInt());
    reviveBTN->Initialize(reviveRVSource, {this, &LevelEndReviveModule::Revive});
    if (PavroSaveSystem::HasKey(offerKey)) {
        wasDeclinedByQuit = true;
        handler->StartRoutine(FailAsDeclined());
    }
}

Routine LevelEndReviveModule::FailAsDeclined() {
    // Once the scene is up, with the screen that shows the ending listening, and the player's saved health read: the
    // player is still down from the death that made the offer, which then ends the level itself.
    co_await Engine::NextFrame();
    for (const auto player = SceneReferences::PlayerHealthy(); player && !player->IsInitialized();)
        co_await Engine::NextFrame();
    if (ProgressManager::IsInLevel())
        ProgressManager::FailOpenedLevel();
}

void LevelEndReviveModule::OnStart() {
    if (std::exchange(wasDeclinedByQuit, false)) {
        End();
        return;
    }
    // Before the wait too: with no revive left, a quit in it would otherwise undo the death.
    PavroSaveSystem::SaveInt(offerKey, 1);
    handler->StartRoutine(OfferAfterDelay());
    if (remainingRevives <= 0)
        return;
    graphicsRaycaster->SetEnabled(true);
    remainingRevivesCount->SetText(
        fmt::format("{} {}", remainingRevives, remainingRevives < 2 ? "Use Remaining" : "Uses Remaining"));
    declineBTN->onClick.Add(this, &LevelEndReviveModule::End);
}

Routine LevelEndReviveModule::OfferAfterDelay() {
    co_await Engine::RealSeconds(delay);
    // After a quit during the delay there is no run left to revive.
    if (remainingRevives <= 0 || !ProgressManager::IsInLevel()) {
        End();
        co_return;
    }
    TimeScaler::SetTimeScale(timeScaleId, 0);
    uieg->ChangeVisibility(true);
}

void LevelEndReviveModule::Revive() {
    handler->InterruptLevelFail();
    SceneReferences::PlayerHealthy()->Revive(reviveHealth.Value());
    if (immunityDuration.Value() > 0.001f)
        GrantImmunity(immunityDuration.Value());
    PavroSaveSystem::SaveInt(remainingRevivesKey, --remainingRevives);
    End();
}

void LevelEndReviveModule::OnEnd() {
    PavroSaveSystem::DeleteKey(offerKey);
    TimeScaler::RemoveTimeScaleControl(timeScaleId);
    if (uieg->Visible)
        uieg->ChangeVisibility(false);
    graphicsRaycaster->SetEnabled(false);
    declineBTN->onClick.Remove(this);
}

void LevelEndReviveModule::OnResetSavedData() {
    PavroSaveSystem::DeleteKey(remainingRevivesKey);
    PavroSaveSystem::DeleteKey(offerKey);
}

void LevelEndReviveModule::OnHandlerDestroyed() {
    TimeScaler::RemoveTimeScaleControl(timeScaleId);
}

}
