/*
 * Defines what `Button` exposes by name, and raises its click event.
 */
#include "engine/ui/Button.h"

namespace Engine {

ENGINE_DESCRIBE(Button) {
    ENGINE_FIELD(onClick);
    ENGINE_METHOD(Press);
}

void Button::Press() {
    if (AcceptsInput())
        onClick.Raise();
}

}
