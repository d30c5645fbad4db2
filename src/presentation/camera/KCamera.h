#pragma once

#include "presentation/camera/GlobalCamMan.h"

namespace Engine {
class Camera;
class Graphic;
}

namespace PavroKit::KUtilities {

/// Frames views with the perspective camera on its object, shakes it, and flashes the screen. The three run
/// independently, and a new request replaces the running one of its kind.
class KCamera final : public Component {
    ENGINE_TYPE(KCamera, Component);

public:
    enum class CoveringType {
        /// The view fills the screen, and its excess is cut.
        FitInside = 0,
        /// The whole view is seen.
        Envelope = 1,
    };
    enum class Pivot { Center = 0, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };
    /// What changes to make a view fit: the camera's distance, or its field of view.
    enum class AdaptionType { Pos = 0, FoV = 1 };

    void CoverView(const Ref<KCameraView>& view, float delay, float duration,
                   const Callback<>& onReachedView = nullptr);
    void CoverViewEditor(const Ref<KCameraView>& view) { CoverView(view, 0, 0); }
    /// About the place that the camera had when it was created, where it also ends.
    void Shake(float power, float duration);
    void Flash(const FlashData& data);

private:
    struct Shot {
        Vec3 position;
        Quat rotation;
        float fieldOfView;
    };

    void OnCreated() override;

    Shot CurrentShot() const;
    Shot ShotOf(const KCameraView& view) const;
    void TakeShot(const Shot& shot) const;
    Routine Shaking(float power, float duration);
    Routine Flashing(FlashData data);

    Ref<KCameraView> initialView;
    AdaptionType camAdaptionType = AdaptionType::Pos;
    Ref<Engine::Graphic> flasher;

    Ref<Engine::Camera> camera;
    Vec3 normalPos;
    RoutineHandle covering;
    RoutineHandle shaking;
    RoutineHandle flashing;
};

/// A rectangle for a camera to frame: the unit square in its object's x-y plane, scaled by its local scale. Its forward
/// axis points at the camera.
class KCameraView final : public Component {
    ENGINE_TYPE(KCameraView, Component);

public:
    KCamera::CoveringType CoveringType() const { return coveringType; }
    KCamera::Pivot Pivot() const { return pivot; }

    /// Makes it fill the main camera's picture exactly, `distanceFromCam` ahead of it.
    void AlignWithMainCam();
    void AlignCamWithView();

private:
    KCamera::CoveringType coveringType = KCamera::CoveringType::Envelope;
    KCamera::Pivot pivot = KCamera::Pivot::Center;
    float distanceFromCam = 5;
};

}
