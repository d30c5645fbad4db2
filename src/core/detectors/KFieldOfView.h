#pragma once

#include "core/events/Events.h"

namespace Engine {
class Mesh;
class MeshRenderer;
}

namespace PavroKit {

/// A cone of sight: casts a level fan of rays on every frame, reports the objects that come into and go out of sight,
/// and draws the cone with the mesh renderer on its object.
class KFieldOfView final : public Component {
    ENGINE_TYPE(KFieldOfView, Component);

public:
    void Activate() { SetScanning(true); }
    void Deactivate() { SetScanning(false); }
    /// As of the last scan.
    bool IsSomeoneSighted() const { return !objectsInSight.empty(); }

    void SetFOV(int degrees) { fov = static_cast<float>(degrees); }
    void SetDistance(float value) { distance = value; }

    void ChangeVisibility(bool visible, bool immediate = true, float duration = 0.2f);
    /// Fades the cone to `color` and back, if it is visible.
    void FlashColor(Color color, float flashDuration = 0.5f);

    Event<> OnSomeoneSighted;
    SceneObjectEvent OnSightEnter;
    SceneObjectEvent OnSightExit;

protected:
    void OnStarted() override;
    void FrameUpdate() override;

private:
    void SetScanning(bool scanning);
    /// Notes what the ray sees, and gives the length that it is drawn with.
    float Look(Vec3 origin, Vec3 direction);
    void Sight(const Ref<SceneObject>& object);
    void DrawCone();

    /// Takes the renderer and its colour on first use; false when there is none.
    bool FetchRenderer();
    Routine Fade(Color to, float duration);
    Routine Flash(Color color, float duration);

    float fov = 90;
    float distance = 10;
    /// The number of sectors; one more ray is cast.
    int rays = 20;
    LayerMask blocksVision;
    LayerMask detectables;
    bool handleActivation = false;
    bool isActiveByDefault = false;
    bool hideVisuals = false;

    bool isActive = false;
    bool isVisible = false;
    std::vector<Ref<SceneObject>> objectsInSight;
    std::vector<Ref<SceneObject>> seenThisScan;

    Ref<Engine::MeshRenderer> renderer;
    Ref<Engine::Mesh> cone;
    std::vector<Vec3> vertices;
    Color defaultColor;
    RoutineHandle visibilityFade;
    RoutineHandle flash;
};

}
