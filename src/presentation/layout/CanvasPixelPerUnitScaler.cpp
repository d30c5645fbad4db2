#include "presentation/layout/CanvasPixelPerUnitScaler.h"

#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"

namespace PavroKit {

ENGINE_DESCRIBE(CanvasPixelPerUnitScaler) {
    ENGINE_FIELD(canvasScaler);
    ENGINE_FIELD(referenceResolution);
    ENGINE_FIELD(referencePixelsPerUnit);
    ENGINE_METHOD(Refresh);
}

void CanvasPixelPerUnitScaler::Refresh() {
    if (!canvasScaler)
        return;
    if (referenceResolution.y == 0)
        return Engine::Log::Error("The pixels-per-unit scaler has no reference resolution.", this);

    const float referenceAspect = referenceResolution.x / referenceResolution.y;
    canvasScaler->SetReferencePixelsPerUnit(referenceAspect / Engine::Screen::Aspect() * referencePixelsPerUnit);
}

}
