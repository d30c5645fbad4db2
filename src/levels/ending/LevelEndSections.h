/*
 * Declares the kinds of section that a level-end screen can be put together from. Each holds
 * references to its own widgets and fills them in `OnInitialize`, while the base class decides
 * whether it appears and the screen decides when it is revealed.
 */
#pragma once

#include "levels/ending/LevelEndScreen.h"

namespace Engine {
class Label;
}

namespace PavroKit {

class LevelRewardsListUI;

namespace GameTemplates::Action {
class WaveSurvivorLevelManager;
}

namespace Roguelike {
class AppliedPerksListUI;
}

namespace RPG {
class PlayerStatsListUI;
}

/// Says how the level ended.
class LevelEndBannerSection final : public LevelEndScreenSection {
    ENGINE_TYPE(LevelEndBannerSection, LevelEndScreenSection);

    void OnInitialize() override;

    Ref<SceneObject> winBanner;
    Ref<SceneObject> failBanner;
    Ref<SceneObject> quitBanner;
};

/// The level's name, and how far the player came.
class LevelEndWaveSection final : public LevelEndScreenSection {
    ENGINE_TYPE(LevelEndWaveSection, LevelEndScreenSection);

    bool CanAppear() override;
    void OnInitialize() override;

    Ref<Engine::Label> stageTXT;
    Ref<Engine::Label> waveTXT;

    // Not a described field: `CanAppear` sets it, and it may be used only after that has returned
    // true.
    Ref<GameTemplates::Action::WaveSurvivorLevelManager> levelManager;
};

// Its list is refreshed at the ending, so it shows the changes up to that moment.
class LevelEndRewardsSection final : public LevelEndScreenSection {
    ENGINE_TYPE(LevelEndRewardsSection, LevelEndScreenSection);

    void OnInitialize() override;

    Ref<LevelRewardsListUI> rewardsListUI;
};

class LevelEndPerksSection final : public LevelEndScreenSection {
    ENGINE_TYPE(LevelEndPerksSection, LevelEndScreenSection);

    void OnInitialize() override;

    Ref<Roguelike::AppliedPerksListUI> appliedPerksListUI;
};

class LevelEndStatsSection final : public LevelEndScreenSection {
    ENGINE_TYPE(LevelEndStatsSection, LevelEndScreenSection);

    void OnInitialize() override;

    Ref<RPG::PlayerStatsListUI> statsListUI;
};

}
