#include "core/modules/InternalModule.h"

namespace PavroKit {

ENGINE_DESCRIBE(InternalModule) {}

void InternalModule::Enable() {
    if (!std::exchange(isEnabled, true))
        OnEnabled();
}

void InternalModule::Disable() {
    if (std::exchange(isEnabled, false))
        OnDisabled();
}

}
