/*
 * Filters trigger entries by the layer of the collider's owner, and passes on that owner rather
 * than the collider.
 */
#include "core/detectors/Triggers.h"

namespace PavroKit {

ENGINE_DESCRIBE(TriggerEnterInvoker) {
    ENGINE_FIELD(layerMask);
    ENGINE_FIELD(OnEnter);
}

void TriggerEnterInvoker::OnTriggerEntered(const Ref<Engine::Collider>& other) {
    if (layerMask.Contains(other->Owner()->Layer()))
        OnEnter.Raise(other->Owner());
}

ENGINE_DESCRIBE(TriggerBool) {
    ENGINE_FIELD(trigger);
}

}
