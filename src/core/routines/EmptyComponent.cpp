/*
 * Creates a named object, marks it to survive scene loads, and returns the behaviourless component
 * added to it.
 */
#include "core/routines/EmptyComponent.h"

namespace PavroKit {

ENGINE_DESCRIBE(EmptyComponent) {}

Ref<EmptyComponent> EmptyComponent::CreatePersistent(std::string objectName) {
    const Ref<SceneObject> host = SceneObject::Create(std::move(objectName));
    host->KeepAcrossScenes();
    return host->AddComponent<EmptyComponent>();
}

ENGINE_DESCRIBE(CoroutinePlayer) {}

}
