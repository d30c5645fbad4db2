#pragma once

#include "core/Core.h"

namespace Engine {
class ScrollView;
}

namespace PavroKit {

/// Brings an element of a scroll view's content to the middle of the viewport.
struct ScrollRectExtentions {
    static void GoToElement(const Engine::ScrollView& scrollRect, const SceneObject& element);
    /// The world position that the content needs for that. With `clamp`, its edges never come inside the viewport.
    static Vec3 GetContentPositionToCenterElement(const Engine::ScrollView& scrollRect, const SceneObject& element,
                                                  bool clamp = true);
};

}
