/*
 * Describes the fields of the three change records to the engine, and gives the single change and
 * the group a short form, built from the float with its amount and from the list.
 */
#include "core/variables/ScriptableFloatChange.h"

#include "core/utilities/ListShortForm.h"

namespace PavroKit {

ENGINE_DESCRIBE(ScriptableFloatChange) {
    ENGINE_FIELD(scriptableFloat);
    ENGINE_FIELD(changeAmount);
    ListShortForm<&ScriptableFloatChange::scriptableFloat, &ScriptableFloatChange::changeAmount>(type);
}

ENGINE_DESCRIBE(ScriptableFloatChangeEquation) {
    ENGINE_FIELD(scriptableFloat);
    ENGINE_FIELD(equationInput);
    ENGINE_FIELD(changeAmount);
}

ENGINE_DESCRIBE(ScriptableFloatChangeGroup) {
    ENGINE_FIELD(group);
    type.ShortForm("group");
}

}
