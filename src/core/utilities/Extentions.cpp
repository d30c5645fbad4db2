/*
 * Splits text, tells whether a loaded scene is other than the active one, and finds the scene
 * object behind an engine object.
 */
#include "core/utilities/Extentions.h"

#include "engine/scene/Scenes.h"

namespace PavroKit {

void StringExtentions::SplitNonAlloc(std::string_view value, char separator, std::vector<std::string>& listToFill) {
    listToFill.clear();
    for (std::size_t start = 0; start < value.size();) {
        // Without a further separator `find` gives `npos`, which `min` cuts to the text's end.
        // "a,,b," yields "a", "" and "b".
        const std::size_t end = std::min(value.find(separator, start), value.size());
        listToFill.emplace_back(value.substr(start, end - start));
        start = end + 1;
    }
}

bool SceneExtentions::WasSceneLoadedAdditively(const Engine::SceneInfo& scene) {
    return Engine::Scenes::IsLoaded(scene.name) && scene.name != Engine::Scenes::Active().name;
}

Ref<SceneObject> EngineObjectExtentions::SceneObject(const Ref<Engine::Object>& object) {
    if (const Component* component = Engine::Cast<Component>(object.Get()))
        return component->Owner();
    return object.As<Engine::SceneObject>();
}

}
