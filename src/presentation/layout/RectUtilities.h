#pragma once

#include "core/Core.h"
#include "engine/ui/Rect.h"

namespace PavroKit {

enum class Side { Left = 0, Right = 1, Top = 2, Bottom = 3 };

/// Re-anchors and copies UI rectangles.
struct RectTransformExtentions {
    /// Keeps the world position, and makes the present size the size delta.
    static void SetAnchorsSoft(const Ref<Engine::Rect>& rt, Vec2 anchorMin, Vec2 anchorMax);
    /// Copies the target's anchors, size delta, world position, local scale and world rotation.
    static void AdaptRect(const Ref<Engine::Rect>& rt, const Ref<Engine::Rect>& target);
    static void AnchorsAndRectFillParent(const Ref<Engine::Rect>& rt);
};

/// Places things beside UI rectangles, which are taken to be upright and evenly scaled.
struct PavroUIUtilities {
    /// The unit vector from a rectangle's centre towards that side.
    static Vec2 Outwards(Side side);
    /// The middle of that edge, in world space.
    static Vec2 EdgeCenter(const Engine::Rect& rect, Side side);
    static void PlaceRectOnRectEdge(const Ref<Engine::Rect>& rectToPlace, const Ref<Engine::Rect>& rectToPlaceOn,
                                    Side side);
};

}
