#pragma once

#include "core/Core.h"

namespace Engine {
class Label;
}

namespace PavroKit {
class KButton;
namespace Ads {
class RVButton;
}
namespace KUI {
class UIElementsGroup;
}
}

namespace PavroKit::Puzzle {

class LevelManager;

/// The win panel with the way to the next level, and the fail panel with a retry or extra time for a video.
class LevelEndScreenPopup final : public Component {
    ENGINE_TYPE(LevelEndScreenPopup, Component);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void OnSectionConcluded(bool won);
    void OnNext();
    void OnRetry();
    void OnVideoWatched();

    Ref<KUI::UIElementsGroup> winUIEG;
    Ref<KUI::UIElementsGroup> failUIEG;
    Ref<KButton> nextBTN;
    Ref<KButton> retryBTN;
    Ref<Ads::RVButton> rvBTN;
    Ref<Engine::Label> extraTimeText;
    float extraTime = 0;

    Ref<LevelManager> levelManager;
    bool isWired = false;
};

}
