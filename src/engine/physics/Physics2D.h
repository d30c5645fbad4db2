#pragma once

#include "engine/math/LayerMask.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A rectangle in its object's x-y plane. Only `Physics2D` finds it.
class BoxCollider2D final : public Component {
    ENGINE_TYPE(BoxCollider2D, Component);

public:
    Vec2 Size() const { return size; }
    void SetSize(Vec2 newSize) { size = newSize; }
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 newOffset) { offset = newOffset; }

    /// Whether it covers that x and y of the world, at whatever depth.
    bool Contains(Vec2 point) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Vec2 size{1};
    Vec2 offset;
};

class Physics2D {
public:
    /// The enabled collider that covers the point; of several, the one in front, at the lowest z.
    static Ref<BoxCollider2D> OverlapPoint(Vec2 point, LayerMask layers);
};

}
