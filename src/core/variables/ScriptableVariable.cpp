/*
 * Holds the single compiled copy of the base template for each value type in use, and the string
 * variable's saving and hashing.
 */
#include "core/variables/ScriptableVariable.h"

#include "engine/math/Hash.h"
#include "engine/storage/Store.h"

namespace PavroKit {

// These pair with the extern declarations in the header; a type listed there but not here would
// fail to link.
template class ScriptableVariable<float>;
template class ScriptableVariable<std::string>;
template class ScriptableVariable<LayerMask>;
template class ScriptableVariable<Vec3>;

ENGINE_DESCRIBE(ScriptableString) {
    type.Menu("Pavro Kit/Scriptables/String");
}

ENGINE_DESCRIBE(ScriptableLayerMask) {
    type.Menu("Pavro Kit/Scriptables/Layer Mask");
}

ENGINE_DESCRIBE(ScriptableVector3) {
    type.Menu("Pavro Kit/Scriptables/Vector3");
}

int ScriptableString::GetDefaultValueHash() const {
    // Computed once, so a default changed later keeps the old hash.
    if (!defaultValueHash)
        defaultValueHash = Engine::StringHash(defaultValue);
    return *defaultValueHash;
}

std::string ScriptableString::GetSavedValue() {
    return Engine::Store::GetString(StorageKey(), defaultValue);
}

void ScriptableString::OnSavedValue() {
    Engine::Store::SetString(StorageKey(), currentValue);
}

}
