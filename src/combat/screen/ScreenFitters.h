// Components that fit a piece of the world to what the main camera shows.
#pragma once

#include "core/records/SmallRecords.h"

namespace Engine {
class Camera;
}

namespace PavroKit {

/// Walls in the view of an orthographic camera with 2D colliders, once, at the end of its first frame.
class ScreenColliders2D final : public Component {
    ENGINE_TYPE(ScreenColliders2D, Component);

protected:
    void OnStarted() override { StartRoutine(BuildAtEndOfFrame()); }

private:
    Routine BuildAtEndOfFrame();
    void BuildWall(std::string name, Engine::Layer layer, Vec2 outwards, float padding, Vec2 view);

    DirectionalBool sides{true};
    /// Each moves its wall inwards by that share of the view.
    float topPadding = 0;
    float rightPadding = 0;
    float bottomPadding = 0;
    float leftPadding = 0;
    Engine::Layer topColliderLayer;
    Engine::Layer rightColliderLayer;
    Engine::Layer bottomColliderLayer;
    Engine::Layer leftColliderLayer;
};

/// Stands its object on the bottom edge of the view, far enough away for `width` to fit.
class HorizontallyAdaptToScreen final : public Component {
    ENGINE_TYPE(HorizontallyAdaptToScreen, Component);

public:
    enum class VerticalSide { Top = 0, Bottom = 1 };
    enum class AdaptationType { Fill = 0, Shrink = 1 };

    float CurrentDistanceToCamera() const { return currentDistanceToCamera; }
    /// None stands for the main camera.
    void OnScreenResolutionChanged(Ref<Engine::Camera> camera);

protected:
    void OnCreated() override;

private:
    /// Only `Bottom` moves anything.
    VerticalSide pivot = VerticalSide::Top;
    float verticalOffset = 0;
    float distanceToCamera = 0;
    float width = 0;
    // Content may set these two, but they have no effect.
    AdaptationType adaptationType = AdaptationType::Fill;
    Vec2 referenceResolution{1920, 1080};

    Ref<Engine::Camera> mainCamera;
    float currentDistanceToCamera = 0;
};

}
