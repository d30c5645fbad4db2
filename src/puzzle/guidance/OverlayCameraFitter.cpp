/*
 * Copies the main camera's lens and placement to the overlay camera at the end of its first frame,
 * and follows no later change.
 */
#include "puzzle/guidance/OverlayCameraFitter.h"

#include "engine/graphics/Camera.h"
#include "puzzle/Wiring.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(OverlayCameraFitter) {
    ENGINE_FIELD(overlayCam);
    ENGINE_FIELD(mainCam);
}

void OverlayCameraFitter::OnStarted() {
    if (overlayCam && mainCam)
        StartRoutine(Fit());
    else
        ReportFault(this, "needs both cameras");
}

Routine OverlayCameraFitter::Fit() {
    // Whatever else sets up the main camera during this frame has done so by now, so the copy
    // takes its final values.
    co_await Engine::EndOfFrame();
    overlayCam->SetOrthographicSize(mainCam->OrthographicSize());
    overlayCam->SetAspect(mainCam->Aspect());
    overlayCam->Owner()->SetPositionAndRotation(mainCam->Owner()->Position(), mainCam->Owner()->Rotation());
    overlayCam->Owner()->SetLocalScale(mainCam->Owner()->LocalScale());
    overlayCam->SetFarClipPlane(mainCam->FarClipPlane());
    overlayCam->SetNearClipPlane(mainCam->NearClipPlane());
    overlayCam->SetFieldOfView(mainCam->FieldOfView());
}

}
