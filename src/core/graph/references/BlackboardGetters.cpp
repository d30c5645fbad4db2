/*
 * Describes two getters and adds a short form for the actor getter.
 */
#include "core/graph/references/BlackboardGetters.h"

namespace PavroKit {

ENGINE_DESCRIBE(BlackboardAdvancedFloatGetter) {}

ENGINE_DESCRIBE(BlackboardActorGetter) {
    ENGINE_FIELD(targetIsThisActor);
    type.ShortForm([](BlackboardActorGetter& self, const Engine::ContentNode& node, Engine::ContentReader& reader) {
        if (IsLongForm(node))
            return false;
        // The scalar `self` selects the running actor; other short forms are read as for any
        // getter.
        self.targetIsThisActor = node.IsScalar() && node.Text() == "self";
        return self.targetIsThisActor || self.ReadShortForm(node, reader);
    });
}

}
