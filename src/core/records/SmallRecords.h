// Plain records that several layers author or pass around.
#pragma once

#include "core/Core.h"

namespace PavroKit {

/// At which engine steps a behaviour acts.
struct EngineMessagesBool {
    ENGINE_RECORD(EngineMessagesBool);

    bool Creation = false;
    bool FirstFrame = false;
    bool Frame = false;
    bool LateFrame = false;
    bool PhysicsStep = false;
};

/// One switch for each side of a rectangle.
struct DirectionalBool {
    ENGINE_RECORD(DirectionalBool);

    explicit DirectionalBool(bool all = false) : DirectionalBool(all, all, all, all) {}
    DirectionalBool(bool left, bool right, bool top, bool bottom)
        : left(left), right(right), top(top), bottom(bottom) {}

    bool left;
    bool right;
    bool top;
    bool bottom;
};

/// The tiles that something covers besides its own.
struct TilesGroup {
    ENGINE_RECORD(TilesGroup);

    const std::vector<Engine::Vec2Int>& AdditionalTiles() const { return additionalTiles; }

    std::vector<Engine::Vec2Int> additionalTiles;
};

/// How far and for how long a camera shakes.
struct CameraShakeProperties {
    ENGINE_RECORD(CameraShakeProperties);

    Vec3 PositionDisplacement{0};
    Vec3 RotationDisplacement{0};
    float Duration = 0;
};

/// An int to share through a pointer.
struct IntContainer {
    ENGINE_RECORD(IntContainer);

    int IntValue = 0;
};

}
