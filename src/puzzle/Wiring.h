#pragma once

#include "core/logging/PavroDebugger.h"
#include "engine/scene/Scenes.h"

namespace PavroKit::Puzzle {

/// Logs what is wrong with an authored object; `fault` continues a sentence that starts with its name.
inline void ReportFault(const Engine::Object* object, std::string_view fault) {
    PavroDebugger::Log("Puzzle", fmt::format("{} {}.", Engine::Identify(object), fault), LogType::Error, object);
}

/// The scene's `T`, which `asker` cannot work without.
template <class T>
Ref<T> FindRequired(const Component* asker) {
    const Ref<T> found = Engine::Scenes::Find<T>();
    if (!found)
        ReportFault(asker, fmt::format("needs a {} in its scene", Engine::TypeOf<T>().Name()));
    return found;
}

/// For the objects that content may leave out.
inline void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}
