/*
 * Queues one textured quad for a sprite that can be seen, grouped by its sorting order and
 * distance.
 */
#include "engine/graphics/SpriteRenderer.h"

namespace Engine {

ENGINE_DESCRIBE(SpriteRenderer) {
    ENGINE_FIELD(sprite);
    ENGINE_FIELD(color);
    ENGINE_FIELD(size);
    ENGINE_FIELD(blend);
    ENGINE_FIELD(sortingOrder);
}

void SpriteRenderer::DrawInWorld(DrawList& list, const View& view) {
    const SceneObject& object = *Owner();
    if (!sprite || !sprite->Texture() || color.a <= 0 || !view.Shows(object.Layer()))
        return;

    const Vec2 extent = size.value_or(sprite->WorldSize());
    // The pivot is subtracted before scaling: with pivot (0.5, 0.5) and extent (2, 1), corner (0,
    // 0) lands at (-1, -0.5). The v coordinate is flipped because texture rows start at the top.
    const auto corner = [&](float x, float y) {
        return DrawVertex{object.TransformPoint({(Vec2(x, y) - sprite->Pivot()) * extent, 0}), {x, 1 - y}, color};
    };
    list.BeginGroup(sortingOrder, view.DistanceTo(object.Position()));
    list.AddQuad({.texture = sprite->Texture(), .blend = blend},
                 {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)});
}

}
