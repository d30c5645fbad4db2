/*
 * Passes a state number on to the modules of a widget, and registers the module kinds and their
 * fields with the engine. Each module decides for itself what the number selects.
 */
#include "presentation/skins/UIValuesSwapper.h"

#include "core/utilities/Annotations.h"
#include "presentation/skins/SwappableValues.h"

namespace PavroKit {

ENGINE_DESCRIBE(UISwappableValues) {}
ENGINE_DESCRIBE(CanvasGroupSwappableAlpha) {}
ENGINE_DESCRIBE(GraphicSwappableColor) {}
ENGINE_DESCRIBE(ImageSwappableSprite) {}

ENGINE_DESCRIBE(SwappableSceneObjects) {
    ENGINE_FIELD(sceneObjects);
}

// With three objects, state 1 activates the second and deactivates the others; state 3 or -1
// deactivates all three. Empty slots are skipped but still take up an index.
void SwappableSceneObjects::OnStateChange(int stateIndex) {
    for (int i = 0; i < std::ssize(sceneObjects); ++i)
        if (sceneObjects[i])
            sceneObjects[i]->SetActive(i == stateIndex);
}

ENGINE_DESCRIBE(UISwappableValuesContainer) {
    ENGINE_FIELD(swappableValues);
    type.ShortForm("swappableValues");
}

ENGINE_DESCRIBE(UIValuesSwapper) {
    ENGINE_FIELD(swappableValuesContainer);
    type.Annotate(PolymorphicListContainerAttribute{"swappableValues", false, "Swappable", "Swappables"},
                  "swappableValuesContainer");
    ENGINE_METHOD(SetState);
    ENGINE_METHOD(SetFalse);
    ENGINE_METHOD(SetTrue);
}

void UIValuesSwapper::SetState(int stateIndex) {
    for (const auto& module : swappableValuesContainer.SwappableValues())
        if (module)
            module->SetState(stateIndex);
}

}
