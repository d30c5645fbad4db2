#include "core/variables/ScriptableFloatChange.h"

namespace PavroKit {

ENGINE_DESCRIBE(ScriptableFloatChange) {
    ENGINE_FIELD(scriptableFloat);
    ENGINE_FIELD(changeAmount);
    type.ShortForm([](ScriptableFloatChange& self, const Engine::ContentNode& node, Engine::ContentReader& reader) {
        if (!node.IsList() || node.Entries().size() != 2)
            return false;
        reader.Read(self.scriptableFloat, node.Entries()[0]);
        reader.Read(self.changeAmount, node.Entries()[1]);
        return true;
    });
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
