/*
 * Writes the prop's messages to its label, each replacing the last.
 */
#include "demos/showcase/PointerProp.h"

#include "engine/text/Label.h"

namespace PavroKit::Demos {

ENGINE_DESCRIBE(PointerProp) {
    ENGINE_FIELD(label);
    ENGINE_FIELD(draggable);
}

void PointerProp::Say(std::string_view what) const {
    label->SetText(what);
}

}
