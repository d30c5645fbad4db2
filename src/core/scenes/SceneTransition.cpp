/*
 * Runs the two phases of a transition through events, virtual hooks and callbacks. `In` raises its
 * start event, sets the bar, starts the load routine if asked and then hands over to `OnIn`; `Out`
 * raises its own start event and hands over to `OnOut`. The base hooks raise the finished event
 * and call back at once, so an override has to do both itself.
 */
#include "core/scenes/SceneTransition.h"

#include "engine/scene/Scenes.h"

namespace PavroKit::SceneManagement {

ENGINE_DESCRIBE(SceneTransition) {
    ENGINE_FIELD(delayBeforeLoading);
    ENGINE_FIELD(barCatchingSpeed);
    ENGINE_FIELD(fakeLoadingSpeed);
    ENGINE_FIELD(minimumBarValue);
    ENGINE_FIELD(OnInStarted);
    ENGINE_FIELD(OnInFinished);
    ENGINE_FIELD(OnOutStarted);
    ENGINE_FIELD(OnOutFinished);
}

void SceneTransition::In(Callback<> onFinished, bool loadAsync, int sceneIndex) {
    OnInStarted.Raise();
    OnLoadingBarProgressUpdate(loadAsync ? minimumBarValue : 1);
    if (loadAsync)
        StartRoutine(LoadBehindBar(sceneIndex));
    OnIn(std::move(onFinished), loadAsync, sceneIndex);
}

void SceneTransition::Out(Callback<> onFinished) {
    OnOutStarted.Raise();
    OnOut(std::move(onFinished));
}

void SceneTransition::OnIn(Callback<> onFinished, bool, int) {
    OnInFinished.Raise();
    onFinished();
}

void SceneTransition::OnOut(Callback<> onFinished) {
    OnOutFinished.Raise();
    onFinished();
}

Routine SceneTransition::LoadBehindBar(int sceneIndex) {
    constexpr float readyProgress = 0.9f;
    // The faked progress keeps the bar moving, but only the load itself can fill it.
    constexpr float fakeLimit = 0.8f;

    co_await Engine::Seconds(delayBeforeLoading);
    const auto load = Engine::Scenes::LoadAsync(sceneIndex);
    // Held back so that the new scene can't take over before the bar is full.
    load->AllowActivation(false);

    for (float bar = 0, fake = minimumBarValue; bar < 1;) {
        // Until the load is ready it counts for three quarters: a progress of 0.6 aims at 0.45,
        // one of 0.9 or more at 1.
        const float real = load->Progress() >= readyProgress ? 1 : load->Progress() * 0.75f;
        fake = Math::MoveTowards(fake, fakeLimit, fakeLoadingSpeed * Time::Delta());
        bar = Math::MoveTowards(bar, std::max(real, fake), barCatchingSpeed * Time::Delta());
        OnLoadingBarProgressUpdate(std::max(bar, minimumBarValue));
        co_await Engine::NextFrame();
    }

    load->AllowActivation(true);
    while (!load->IsDone())
        co_await Engine::NextFrame();
    Out();
}

}
