#pragma once

#include "engine/physics/internal/ColliderEntry.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace Detail {
class ColliderIndex;
}

/// A volume on its object's layer that queries find and rigid bodies run into. It follows the object's placement.
class Collider : public Component {
    ENGINE_TYPE(Collider, Component);

public:
    /// A trigger stops nothing; it tells the `ITriggerListener`s on its object what comes in.
    bool IsTrigger() const { return isTrigger; }
    /// The volume as it now stands in the world, enabled or not.
    virtual Solid WorldSolid() const = 0;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnOwnerChanged(ObjectChange change) override;

    Vec3 WorldCenter() const { return Owner()->TransformPoint(center); }

private:
    friend class Detail::ColliderIndex;

    Vec3 center;
    bool isTrigger = false;

    Detail::ColliderEntry entry;
};

class BoxCollider final : public Collider {
    ENGINE_TYPE(BoxCollider, Collider);

public:
    Solid WorldSolid() const override;

private:
    Vec3 size{1};
};

/// Under an uneven scale it stays a sphere, and takes the largest.
class SphereCollider final : public Collider {
    ENGINE_TYPE(SphereCollider, Collider);

public:
    Solid WorldSolid() const override;

private:
    float radius = 0.5f;
};

/// Stands along its object's y axis.
class CapsuleCollider final : public Collider {
    ENGINE_TYPE(CapsuleCollider, Collider);

public:
    Solid WorldSolid() const override;

private:
    float radius = 0.5f;
    /// From tip to tip.
    float height = 2;
};

/// For a component on the same object as a trigger collider. It is called in the physics step, while it is enabled.
class ITriggerListener {
public:
    /// `other` has come to overlap the trigger, however either of them moved or appeared.
    virtual void OnTriggerEntered(const Ref<Collider>& other) = 0;

protected:
    ~ITriggerListener() = default;
};

}
