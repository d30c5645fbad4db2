/*
 * Fills the parts of the level-end screen from the state of the run. Each section does its work in
 * `OnInitialize`, which the screen calls before the first reveal, and keeps the base class's
 * `Processing`, so it is finished as soon as its turn begins.
 */
#include "levels/ending/LevelEndSections.h"

#include "combat/stats/display/PlayerStatsListUI.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "levels/ending/LevelRewards.h"
#include "levels/perks/ui/AppliedPerksListUI.h"
#include "levels/progress/ProgressManager.h"
#include "levels/waves/WaveSurvivorLevelManager.h"

namespace PavroKit {

ENGINE_DESCRIBE(LevelEndBannerSection) {
    type.Menu("Banner");
    ENGINE_FIELD(winBanner);
    ENGINE_FIELD(failBanner);
    ENGINE_FIELD(quitBanner);
}

void LevelEndBannerSection::OnInitialize() {
    // All three are set each time, so a banner left active in the scene goes off unless it suits
    // the ending.
    winBanner->SetActive(levelEndState == LevelEndState::Win);
    failBanner->SetActive(levelEndState == LevelEndState::Fail);
    quitBanner->SetActive(levelEndState == LevelEndState::Quit);
}

ENGINE_DESCRIBE(LevelEndWaveSection) {
    type.Menu("Reached Wave");
    ENGINE_FIELD(stageTXT);
    ENGINE_FIELD(waveTXT);
}

bool LevelEndWaveSection::CanAppear() {
    // Looked up here because this runs before `OnInitialize`, which uses the result unchecked. In
    // a scene without such a manager the section stays out.
    levelManager = Engine::Scenes::Find<GameTemplates::Action::WaveSurvivorLevelManager>();
    return bool(levelManager);
}

void LevelEndWaveSection::OnInitialize() {
    stageTXT->SetText(ProgressManager::OpenedLevel()->DisplayName());
    // The index counts from 0: index 4 of 20 waves reads "Wave 5 /20", with the total in smaller
    // type.
    waveTXT->SetText(
        fmt::format("Wave {}<size=70%> /{}</size>", levelManager->CurrentWaveIndex() + 1, levelManager->WavesCount()));
}

ENGINE_DESCRIBE(LevelEndRewardsSection) {
    type.Menu("Rewards");
    ENGINE_FIELD(rewardsListUI);
}

void LevelEndRewardsSection::OnInitialize() {
    rewardsListUI->Refresh();
}

ENGINE_DESCRIBE(LevelEndPerksSection) {
    type.Menu("Applied Perks");
    ENGINE_FIELD(appliedPerksListUI);
}

void LevelEndPerksSection::OnInitialize() {
    appliedPerksListUI->FullyUpdateList();
}

ENGINE_DESCRIBE(LevelEndStatsSection) {
    type.Menu("Stats");
    ENGINE_FIELD(statsListUI);
}

void LevelEndStatsSection::OnInitialize() {
    statsListUI->Initialize();
}

}
