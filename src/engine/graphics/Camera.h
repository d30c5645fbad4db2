#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/math/Geometry.h"
#include "engine/math/LayerMask.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Shows the world along its object's forward axis, over the whole screen.
///
/// Screen points are pixels and viewport points run from 0 to 1, both from the bottom left. Their z is the distance
/// ahead of the camera, which is negative behind it.
class Camera final : public Component {
    ENGINE_TYPE(Camera, Component);

public:
    /// The first enabled camera of the loaded scenes that is no overlay, also before it is created; or none.
    static Ref<Camera> Main();

    bool IsOrthographic() const { return orthographic; }
    void SetOrthographic(bool isOrthographic) { orthographic = isOrthographic; }
    /// Half the height that an orthographic camera shows.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    /// From bottom to top, in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float distance) { nearClipPlane = distance; }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float distance) { farClipPlane = distance; }

    /// Width over height. It follows the screen, unless it was set to something other than the screen's.
    float Aspect() const;
    void SetAspect(float aspect);

    LayerMask Layers() const { return layers; }
    void SetLayers(LayerMask shown) { layers = shown; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color color) { backgroundColor = color; }

    /// An overlay camera draws its layers over the picture of the others, whatever their distance.
    bool IsOverlay() const { return overlay; }

    Vec3 WorldToViewportPoint(Vec3 point) const;
    Vec3 WorldToScreenPoint(Vec3 point) const;
    Vec3 ViewportToWorldPoint(Vec3 point) const;
    Vec3 ScreenToWorldPoint(Vec3 point) const;

    /// The rays start on the near clip plane.
    Ray ViewportPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point) const;

    /// Half the width and height of what it shows at a distance ahead.
    Vec2 HalfSizeAt(float distance) const;

    View CurrentView() const;
    /// From the world to clip space, whose depth runs from -1 to 1.
    Mat4 ViewProjection() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override { place.Leave(); }

private:
    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    LayerMask layers = LayerMask::All;
    Color backgroundColor{0.53f, 0.76f, 0.92f};
    bool overlay = false;

    std::optional<float> fixedAspect;
    RosterPlace place;
};

}
