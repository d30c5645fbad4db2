// Scene scripts that try out pools, the time scale and tweens.
#pragma once

#include "core/pools/DynamicPool.h"
#include "engine/physics/RigidBody.h"
#include "presentation/tweens/KTweener.h"

namespace Engine {
class Label;
}

namespace PavroKit {
class RectToRect;
}

namespace PavroKit::Demos {

/// Drops pooled bodies at a point, and takes the oldest back.
class DynamicPoolDemo final : public Component {
    ENGINE_TYPE(DynamicPoolDemo, Component);

public:
    void TakeUnit();
    void ReleaseUnit();

protected:
    void OnCreated() override { rigidbodyPool.Initialize(); }

private:
    DynamicPool<Engine::RigidBody> rigidbodyPool;
    Ref<SceneObject> spawnPoint;
};

/// The keys 1, 2 and 3 each ask for a time scale. The same digits on the keypad withdraw them, and its 0 all at once.
class TimeScalerDemo final : public Component {
    ENGINE_TYPE(TimeScalerDemo, Component);

    void FrameUpdate() override;
};

/// The key T tweens a scale, a rotation, a number and a rectangle there and back; S stops the first three.
class KTweenDemo final : public Component {
    ENGINE_TYPE(KTweenDemo, Component);

    using KTweener = KTweeners::KTweener;

    void OnCreated() override;
    void FrameUpdate() override;
    void OnDisabled() override { StopTweens(); }
    void StartTweens();
    void StopTweens();

    Ref<SceneObject> target;
    Ref<Engine::Label> floatTXT;
    Ref<RectToRect> rectToRect;
    float floatTarget = 1;
    Vec3 targetScale{1.2f};
    Vec3 targetEuler{0};
    float duration = 1;
    EasingType easingType;
    bool goUp = true;

    KTweener::VectorTween scaleTween = std::make_shared<KTweeners::KTweenVector3>();
    KTweener::RotationTween rotationTween = std::make_shared<KTweeners::KTweenQuaternion>();
    KTweener::FloatTween floatTween;
    Vec3 normalScale{1};
    Vec3 normalEuler{0};
    float normalFloat = 0;
};

}
