#pragma once

#include "core/variables/PavroVariable.h"
#include "levels/ending/LevelEndHandler.h"

namespace Engine {
class Label;
class Raycaster;
}

namespace PavroKit {

class KButton;

namespace Ads {
class RVButton;
}

namespace KUI {
class UIElementsGroup;
}

/// Offers the dead player another life for watching a video, a few times in each run.
///
/// The death stands across a relaunch: an offer that a quit cuts short counts as declined, as does the wait before the
/// ending when no revive is left, and the next launch ends the level as declining it would have.
class LevelEndReviveModule final : public LevelEndModule {
    ENGINE_TYPE(LevelEndReviveModule, LevelEndModule);

    void OnInitialize() override;
    void OnStart() override;
    void OnEnd() override;
    void OnResetSavedData() override;
    void OnHandlerDestroyed() override;

    Routine OfferAfterDelay();
    Routine FailAsDeclined();
    void Revive();

    /// In real seconds.
    float delay = 1.5f;
    Ref<KUI::UIElementsGroup> uieg;
    Ref<Ads::RVButton> reviveBTN;
    std::string reviveRVSource = "revive";
    Ref<KButton> declineBTN;
    Ref<Engine::Label> remainingRevivesCount;
    Ref<Engine::Raycaster> graphicsRaycaster;
    PavroFloat revivesCount;
    /// A share of the maximum; 0 gives all of it.
    PavroFloat reviveHealth;
    PavroFloat immunityDuration{2};

    int remainingRevives = 0;
    bool wasDeclinedByQuit = false;
};

}
