#pragma once

#include "core/scenes/SceneTransition.h"

namespace Engine {
class Slider;
}

namespace PavroKit::KUI {
class UIElementsGroup;
}

namespace PavroKit::SceneManagement {

/// Covers a scene change by showing a group. The group must be on a child: once hidden it deactivates its object.
class SceneTransitionUIEG final : public SceneTransition {
    ENGINE_TYPE(SceneTransitionUIEG, SceneTransition);

public:
    /// Whether the latest in phase has finished.
    bool IsFullyVisible() const { return isFullyVisible; }

protected:
    void OnIn(Callback<> onFinished, bool loadAsync, int sceneIndex) override;
    void OnOut(Callback<> onFinished) override;
    void OnLoadingBarProgressUpdate(float progress) override;

private:
    void PlayPhase(bool covering, Callback<> onFinished);
    Routine FinishPhase(bool covering, float seconds, Callback<> onFinished);

    Ref<KUI::UIElementsGroup> myUIEG;
    Ref<Engine::Slider> loadingBar;

    RoutineHandle phase;
    bool isFullyVisible = false;
};

}
