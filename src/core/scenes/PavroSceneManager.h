#pragma once

#include "core/scenes/SceneTransition.h"
#include "core/settings/SettingsModule.h"
#include "core/variables/PavroVariable.h"
#include "engine/scene/Scenes.h"

#include <any>

namespace PavroKit::SceneManagement {

class SceneManagerSettings final : public SettingsModule {
    ENGINE_TYPE(SceneManagerSettings, SettingsModule);

public:
    int Priority() const override { return 10; }
    std::string_view Name() const override { return "General/Scene Manager"; }
    std::string_view Description() const override { return "Control transitions between scene switches."; }

    /// A template that carries a `SceneTransition`.
    Ref<SceneObject> DefaultTransition;
};

/// The rule of a field that names a scene, for `FieldOptions::Check`. A variable's name is checked by its default; one
/// that is left empty is set as the game runs, and is not checked.
struct NamesAScene : Engine::NamesAScene {
    using Engine::NamesAScene::operator();
    std::optional<std::string> operator()(const PavroString& name) const {
        const std::optional<std::string> value = ContentValue(name);
        return value ? (*this)(*value) : std::nullopt;
    }
};

/// What a load hands to the next scene, by key. Of two values under one key, the first stays.
using LoadParameters = std::map<std::string, std::any, std::less<>>;

/// The one door through which the game changes scenes. It wraps each load in the newest registered transition.
class PavroSceneManager {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// Makes a copy of the template that outlives scene loads, and uses it from now on.
    static Ref<SceneTransition> RegisterSceneTransition(const Ref<SceneObject>& transitionTemplate);
    static void UnregisterSceneTransition(const Ref<SceneTransition>& transition);
    /// Index 0 is the newest. Only the component is destroyed, not its object.
    static void UnregisterSceneTransition(int index);
    static Ref<SceneTransition> GetActiveTransition();

    /// Those of the last load call.
    static const LoadParameters& GetLoadParameters();
    /// None when the key is absent or its value is not a `T`.
    template <class T>
    static const T* FindLoadParameter(std::string_view key) {
        const auto found = GetLoadParameters().find(key);
        return found != GetLoadParameters().end() ? std::any_cast<T>(&found->second) : nullptr;
    }

    /// `onLoaded` runs once the load has been requested, while the old scene is still there.
    static void LoadScene(int buildIndex, Engine::LoadMode mode = Engine::LoadMode::Single,
                          Callback<> onLoaded = nullptr, LoadParameters params = {});
    static void LoadScene(std::string_view sceneName, Engine::LoadMode mode = Engine::LoadMode::Single,
                          Callback<> onLoaded = nullptr, LoadParameters params = {});
    /// A transition loads the scene behind its loading bar, always in single mode; without one this is `LoadScene`.
    static void LoadSceneAsync(int buildIndex, Engine::LoadMode mode = Engine::LoadMode::Single,
                               LoadParameters params = {});
    static void ReloadOpenedScene(LoadParameters params = {});
    /// `onUnloaded` does not wait for the unloads to end.
    static void UnloadScenesAsync(std::vector<std::string> sceneNames, Callback<> onUnloaded = nullptr);
};

}
