/*
 * Gives the cycles of ObjectMotion something to change: a graphic's colour or alpha, or the
 * owner's position, scale or rotation. Each kind with a normal value of its own stores it when the
 * base initialises, and writes it back on GoToNormalState. Kinds that depend on other objects
 * override HasReferences, and while that is false the base skips capturing, restoring and
 * applying.
 */
#pragma once

#include "presentation/motions/objects/ObjectMotion.h"

namespace Engine {
class Graphic;
}

namespace PavroKit {

// Blends all of a graphic's colour, and may go past either end when the easing does.
class ColorToColorMotion final : public ObjectMotion {
    ENGINE_TYPE(ColorToColorMotion, ObjectMotion);

    bool HasReferences() const override { return static_cast<bool>(graphic); }
    void CaptureNormalState() override;
    void RestoreNormalState() override;
    void ApplyMotion(float easedT, float rawT, bool inverted) override;

    Color colorA;
    Color colorB;
    Ref<Engine::Graphic> graphic;

    // Filled only if the graphic was present when the base initialised.
    Color normalColor;
};

class OpacityToOpacityMotion final : public ObjectMotion {
    ENGINE_TYPE(OpacityToOpacityMotion, ObjectMotion);

    bool HasReferences() const override { return static_cast<bool>(graphic); }
    void CaptureNormalState() override;
    void RestoreNormalState() override;
    void ApplyMotion(float easedT, float rawT, bool inverted) override;

    // With both ends left at 0, a cycle holds the graphic at alpha 0.
    float opacityA = 0;
    float opacityB = 0;
    Ref<Engine::Graphic> graphic;

    float normalOpacity = 0;
};

/// Never overshoots.
class PositionToPositionMotion final : public ObjectMotion {
    ENGINE_TYPE(PositionToPositionMotion, ObjectMotion);

    void CaptureNormalState() override { normalPosition = Owner()->LocalPosition(); }
    void RestoreNormalState() override { Owner()->SetLocalPosition(normalPosition); }
    void ApplyMotion(float easedT, float rawT, bool inverted) override;

    // Both ends are positions relative to the parent, not offsets from normalPosition.
    Vec3 localPositionA;
    Vec3 localPositionB;

    Vec3 normalPosition;
};

// Can overshoot with its easing: from 1 to 2, an eased time of 1.1 gives a scale of 2.1.
class ScaleToScaleMotion final : public ObjectMotion {
    ENGINE_TYPE(ScaleToScaleMotion, ObjectMotion);

    void CaptureNormalState() override { normalScale = Owner()->LocalScale(); }
    void RestoreNormalState() override { Owner()->SetLocalScale(normalScale); }
    void ApplyMotion(float easedT, float rawT, bool inverted) override;

    Vec3 scaleA;
    Vec3 scaleB;

    Vec3 normalScale;
};

/// Turns each axis at its own rate: its multiplier is how many times it crosses between its two angles in one cycle.
class EulerToEulerAxisMotion final : public ObjectMotion {
    ENGINE_TYPE(EulerToEulerAxisMotion, ObjectMotion);

    void CaptureNormalState() override { normalRotation = Owner()->LocalRotation(); }
    void RestoreNormalState() override { Owner()->SetLocalRotation(normalRotation); }
    void ApplyMotion(float easedT, float rawT, bool inverted) override;

    float eulerXStart = 0;
    float eulerXEnd = 0;
    // An odd multiplier ends a forward cycle at the end angle, and an even one brings it back to
    // the start angle. With 0 the axis does not turn.
    int eulerXMultiplier = 1;
    float eulerYStart = 0;
    float eulerYEnd = 0;
    int eulerYMultiplier = 1;
    float eulerZStart = 0;
    float eulerZEnd = 0;
    int eulerZMultiplier = 1;
    // Decides only how ApplyMotion writes the angles. The normal rotation is kept and restored in
    // local space either way.
    bool useLocalSpace = false;

    Quat normalRotation;
};

/// Travels between two objects, and takes on their scale and rotation on the way. Never overshoots.
class TransToTransMotion : public ObjectMotion {
    ENGINE_TYPE(TransToTransMotion, ObjectMotion);

protected:
    void OnEnabled() override;
    // Both are needed whatever the direction, since each step reads one as its start and the other
    // as its end.
    bool HasReferences() const override { return pointA && pointB; }
    void ApplyMotion(float easedT, float rawT, bool inverted) override;

    // Lets a derived class change how the position is written while the path stays the same.
    virtual void MoveTo(Vec3 position) { Owner()->SetPosition(position); }

private:
    Ref<SceneObject> pointA;
    Ref<SceneObject> pointB;
    // A part that is switched off is left alone by ApplyMotion, so something else can drive it.
    bool controlPosition = true;
    bool controlScale = true;
    bool controlRotation = true;
};

/// The same, by moving its object's rigid body.
class RBPosToPosMotion final : public TransToTransMotion {
    ENGINE_TYPE(RBPosToPosMotion, TransToTransMotion);

    // Adds the rigid body to what must be present, because MoveTo uses it without a check of its
    // own.
    bool HasReferences() const override;
    void MoveTo(Vec3 position) override;
};

}
