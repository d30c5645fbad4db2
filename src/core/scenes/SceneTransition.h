#pragma once

#include "core/Core.h"

namespace PavroKit::SceneManagement {

/// What covers a scene change: an in phase before the load and an out phase after it. Both end at once unless a
/// subclass animates them.
class SceneTransition : public Component {
    ENGINE_TYPE(SceneTransition, Component);

public:
    /// With `loadAsync` it also loads that scene itself, behind a loading bar, and then plays the out phase.
    void In(Callback<> onFinished, bool loadAsync = false, int sceneIndex = -1);
    void Out(Callback<> onFinished = nullptr);

    Event<> OnInStarted;
    Event<> OnInFinished;
    Event<> OnOutStarted;
    Event<> OnOutFinished;

protected:
    virtual void OnIn(Callback<> onFinished, bool loadAsync, int sceneIndex);
    virtual void OnOut(Callback<> onFinished);
    virtual void OnLoadingBarProgressUpdate([[maybe_unused]] float progress) {}

private:
    Routine LoadBehindBar(int sceneIndex);

    float delayBeforeLoading = 0.5f;
    float barCatchingSpeed = 1;
    float fakeLoadingSpeed = 0.25f;
    float minimumBarValue = 0;
};

}
