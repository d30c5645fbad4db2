/*
 * Fills the reference records from content and routes opacity to a canvas group or a graphic.
 */
#include "presentation/motions/MotionSelfReferences.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace PavroKit::MotionFactory {

ENGINE_DESCRIBE(GraphicMotionSelfReferences) {
    ENGINE_FIELD(graphic);
    type.ShortForm("graphic");
}

ENGINE_DESCRIBE(OpacityMotionSelfReferences) {
    ENGINE_FIELD(graphic);
    ENGINE_FIELD(canvasGroup);
    type.ShortForm([](ThisType& self, const Engine::ContentNode& node, Engine::ContentReader& reader) {
        if (!node.IsScalar())
            return false;
        // Clears both fields first, so a refilled record can't keep a component from its earlier
        // content.
        self = {};
        Ref<SceneObject> object;
        reader.Read(object, node);
        // An empty reference still counts as handled and leaves both fields empty.
        if (!object)
            return true;
        self.canvasGroup = object->GetComponent<Engine::CanvasGroup>();
        // The same node is read again as a graphic only when the object has no group.
        if (!self.canvasGroup)
            reader.Read(self.graphic, node);
        return true;
    });
}

float OpacityMotionSelfReferences::GetCurrentOpacity() const {
    if (graphic)
        return graphic->Alpha();
    // With neither component set, the opacity reads as 0.
    return canvasGroup ? canvasGroup->Alpha() : 0;
}

void OpacityMotionSelfReferences::SetOpacity(float opacity) const {
    if (canvasGroup)
        canvasGroup->SetAlpha(opacity);
    else if (graphic)
        graphic->SetAlpha(opacity);
}

ENGINE_DESCRIBE(RectMotionSelfReferences) {
    ENGINE_FIELD(rectTransform);
    type.ShortForm("rectTransform");
}

ENGINE_DESCRIBE(TransformMotionSelfReferences) {
    ENGINE_FIELD(transform);
    type.ShortForm("transform");
}

}
