#pragma once

#include "core/Core.h"

namespace Engine {
class CanvasScaler;
}

namespace PavroKit {

/// Adapts a canvas scaler's reference pixels per unit to the screen's aspect ratio.
class CanvasPixelPerUnitScaler final : public Component {
    ENGINE_TYPE(CanvasPixelPerUnitScaler, Component);

public:
    void Refresh();

private:
    void OnStarted() override { Refresh(); }

    Ref<Engine::CanvasScaler> canvasScaler;
    Vec2 referenceResolution;
    float referencePixelsPerUnit = 0;
};

}
