/*
 * Copies the authored pairs into a map when the module is initialized, so lookups by key need no
 * scan.
 */
#include "core/actors/ActorObjectReferencesModule.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit {

ENGINE_DESCRIBE(KeyObjectPair) {
    ENGINE_FIELD(key);
    ENGINE_FIELD(value);
}

ENGINE_DESCRIBE(ActorObjectReferencesModule) {
    type.Menu("General/Object References");
    ENGINE_FIELD(references);
}

// The first pair under a key wins; a later one is logged and left out.
void ActorObjectReferencesModule::OnInitialize() {
    for (const auto& [key, value] : references)
        if (!referenceByKey.emplace(key, value).second)
            PavroDebugger::Log("Pavro Actor", fmt::format("The reference key \"{}\" is used twice.", key),
                               LogType::Error, actor.Get());
}

}
