/*
 * Runs scene changes through the front entry of a list of persistent transition copies, or
 * directly when the list is empty. A plain load stores its parameters in global state, sends the
 * transition in, requests the scene from its callback, and plays the transition out a frame later.
 * Registering puts a new copy at the front, so unregistering that one brings the previous one back
 * into use.
 */
#include "core/scenes/PavroSceneManager.h"

#include "core/logging/PavroDebugger.h"
#include "core/routines/GeneralCoroutinePlayer.h"
#include "core/settings/PavroSettings.h"

namespace PavroKit::SceneManagement {

namespace {

struct State {
    /// The newest first.
    std::vector<Ref<SceneTransition>> activeTransitions;
    // Replaced as a whole by each load call, never merged, so a load without parameters clears the
    // earlier ones.
    LoadParameters loadSceneParameters;
};

void Log(LogType logType, std::string_view message) {
    PavroDebugger::Log("Scene Manager", message, logType);
}

// The transition may be destroyed during the wait, so it is tested again afterwards.
Routine PlayOutNextFrame(Ref<SceneTransition> transition) {
    co_await Engine::NextFrame();
    if (transition)
        transition->Out();
}

/// `scene` is a build index or a name.
template <class SceneKey>
void LoadThroughTransition(const SceneKey& scene, Engine::LoadMode mode, Callback<> onLoaded, LoadParameters params) {
    // Stored before the transition goes in, so the new values can be read while the old scene is
    // still there.
    Engine::Global<State>().loadSceneParameters = std::move(params);
    // Captures copies, because a transition may call this after the function has returned.
    const auto load = [scene, mode, onLoaded] {
        Engine::Scenes::Load(scene, mode);
        onLoaded();
    };

    const Ref<SceneTransition> transition = PavroSceneManager::GetActiveTransition();
    if (!transition)
        return load();

    // Capturing the transition makes sure that the one that went in also goes out, even if another
    // is registered meanwhile.
    transition->In([load, transition] {
        load();
        GeneralCoroutinePlayer::StartCoroutine(PlayOutNextFrame(transition));
    });
}

}

ENGINE_DESCRIBE(SceneManagerSettings) {
    ENGINE_FIELD(DefaultTransition);
}

void PavroSceneManager::Initialize() {
    const auto settings = PavroSettings::GetSettings<SceneManagerSettings>();
    if (settings && settings->DefaultTransition)
        RegisterSceneTransition(settings->DefaultTransition);
}

Ref<SceneTransition> PavroSceneManager::RegisterSceneTransition(const Ref<SceneObject>& transitionTemplate) {
    if (!transitionTemplate) {
        Log(LogType::Error, "The transition you're attempting to register is null.");
        return nullptr;
    }
    // Looked up on the template itself, so a failure leaves no copy behind.
    const auto original = transitionTemplate->GetComponent<SceneTransition>();
    if (!original) {
        Log(LogType::Error, "The transition game object you're attempting to register does not have a transition "
                            "script attached to it.");
        return nullptr;
    }

    const Ref<SceneTransition> transition = Engine::Clone(original);
    transition->Owner()->KeepAcrossScenes();
    auto& transitions = Engine::Global<State>().activeTransitions;
    // With A and B in the list, adding C gives C, A, B: the index of each older transition grows
    // by one.
    transitions.insert(transitions.begin(), transition);
    return transition;
}

void PavroSceneManager::UnregisterSceneTransition(const Ref<SceneTransition>& transition) {
    const auto& transitions = Engine::Global<State>().activeTransitions;
    // Only finds the position; the overload by index does the destroying and erasing.
    const auto found = std::find(transitions.begin(), transitions.end(), transition);
    if (found == transitions.end())
        Log(LogType::Info, "The transition you're trying to unregister isn't in the active transitions list.");
    else
        UnregisterSceneTransition(static_cast<int>(found - transitions.begin()));
}

void PavroSceneManager::UnregisterSceneTransition(int index) {
    auto& transitions = Engine::Global<State>().activeTransitions;
    // With two transitions, 0 and 1 are valid, while -1 or 2 is logged and changes nothing.
    if (index < 0 || index >= std::ssize(transitions)) {
        Log(LogType::Info, fmt::format("The index of the transition you're trying to unregister ({}) isn't in the "
                                       "range of the active transitions list (count: {}).",
                                       index, transitions.size()));
        return;
    }

    // Must come before the erase, after which this index would name the next transition or none.
    Engine::Destroy(transitions[index]);
    transitions.erase(transitions.begin() + index);
    Log(LogType::Verbose, fmt::format("Unregistered transitoin (index: {}).", index));
}

Ref<SceneTransition> PavroSceneManager::GetActiveTransition() {
    const auto& transitions = Engine::Global<State>().activeTransitions;
    return transitions.empty() ? nullptr : transitions.front();
}

const LoadParameters& PavroSceneManager::GetLoadParameters() {
    return Engine::Global<State>().loadSceneParameters;
}

void PavroSceneManager::LoadScene(int buildIndex, Engine::LoadMode mode, Callback<> onLoaded, LoadParameters params) {
    LoadThroughTransition(buildIndex, mode, std::move(onLoaded), std::move(params));
}

void PavroSceneManager::LoadScene(std::string_view sceneName, Engine::LoadMode mode, Callback<> onLoaded,
                                  LoadParameters params) {
    // Copied into a string, because the text behind the view may be gone when the transition's
    // callback runs.
    LoadThroughTransition(std::string(sceneName), mode, std::move(onLoaded), std::move(params));
}

void PavroSceneManager::LoadSceneAsync(int buildIndex, Engine::LoadMode mode, LoadParameters params) {
    Engine::Global<State>().loadSceneParameters = std::move(params);
    // The transition gets the build index and no callback, so no routine is started here to play
    // it out.
    if (const Ref<SceneTransition> transition = GetActiveTransition())
        transition->In(nullptr, true, buildIndex);
    else
        Engine::Scenes::Load(buildIndex, mode);
}

void PavroSceneManager::ReloadOpenedScene(LoadParameters params) {
    // A scene that the project does not list has only its name.
    const Engine::SceneInfo& opened = Engine::Scenes::Active();
    if (opened.buildIndex >= 0)
        LoadScene(opened.buildIndex, Engine::LoadMode::Single, nullptr, std::move(params));
    else
        LoadScene(opened.name, Engine::LoadMode::Single, nullptr, std::move(params));
}

void PavroSceneManager::UnloadScenesAsync(std::vector<std::string> sceneNames, Callback<> onUnloaded) {
    // Owns the names and the callback, since it may run after this call has returned. With an
    // empty list nothing is unloaded, but the callback still runs.
    const auto unload = [sceneNames = std::move(sceneNames), onUnloaded = std::move(onUnloaded)] {
        for (const std::string& sceneName : sceneNames)
            Engine::Scenes::UnloadAsync(sceneName);
        onUnloaded();
    };

    const Ref<SceneTransition> transition = GetActiveTransition();
    if (!transition)
        return unload();

    // Unlike a load, this sends the transition out in the same callback, without waiting a frame.
    transition->In([unload, transition] {
        unload();
        transition->Out();
    });
}

}
