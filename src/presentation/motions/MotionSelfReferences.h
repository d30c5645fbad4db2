// How a motion reaches the object that it animates. Content writes just the reference: `references: "@Icon"`.
#pragma once

#include "core/Core.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class Rect;
}

namespace PavroKit::MotionFactory {

struct GraphicMotionSelfReferences {
    ENGINE_RECORD(GraphicMotionSelfReferences);

    bool IsAvailable() const { return static_cast<bool>(graphic); }

    Ref<Engine::Graphic> graphic;
};

/// The short form takes the object's group, or else its graphic. With both set, the opacity is read from the graphic
/// and written to the group.
struct OpacityMotionSelfReferences {
    ENGINE_RECORD(OpacityMotionSelfReferences);

    bool IsAvailable() const { return graphic || canvasGroup; }
    float GetCurrentOpacity() const;
    void SetOpacity(float opacity) const;

    Ref<Engine::Graphic> graphic;
    Ref<Engine::CanvasGroup> canvasGroup;
};

struct RectMotionSelfReferences {
    ENGINE_RECORD(RectMotionSelfReferences);

    bool IsAvailable() const { return static_cast<bool>(rectTransform); }

    Ref<Engine::Rect> rectTransform;
};

struct TransformMotionSelfReferences {
    ENGINE_RECORD(TransformMotionSelfReferences);

    bool IsAvailable() const { return static_cast<bool>(transform); }

    Ref<SceneObject> transform;
};

}
