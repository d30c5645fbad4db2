/*
 * Collects the resettable objects from a configured list on creation, and resets them in list
 * order on request.
 */
#include "core/saving/DataResetter.h"

#include "core/utilities/KHelper.h"

namespace PavroKit {

ENGINE_DESCRIBE(DataResetter) {
    ENGINE_FIELD(resettableObjects);
    ENGINE_METHOD(ResetData);
}

void DataResetter::OnCreated() {
    for (const Ref<Engine::Object>& object : resettableObjects)
        if (const auto resettable = KHelper::ExtractClass<IResettable>(object))
            resettables.push_back(resettable);
}

void DataResetter::ResetData() {
    // An object may be gone since creation, so each reference is tested again.
    for (const Ref<IResettable>& resettable : resettables)
        if (resettable)
            resettable->ResetSavedData();
}

ENGINE_DESCRIBE(ResettableScriptableObject) {
    ENGINE_FIELD(OnSavedDataReset);
    ENGINE_METHOD(ResetData);
}

void ResettableScriptableObject::ResetData() {
    // Listeners are told last, when the asset's own reset has already run.
    OnDataReset();
    OnSavedDataReset.Raise();
}

}
