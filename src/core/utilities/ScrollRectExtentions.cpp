/*
 * Scrolls a view by moving its content in world space until an element sits at the viewport's
 * centre. GoToElement applies the position that GetContentPositionToCenterElement works out, with
 * clamping on.
 */
#include "core/utilities/ScrollRectExtentions.h"

#include "engine/ui/ScrollView.h"

namespace PavroKit {

void ScrollRectExtentions::GoToElement(const Engine::ScrollView& scrollRect, const SceneObject& element) {
    scrollRect.Content()->Owner()->SetPosition(GetContentPositionToCenterElement(scrollRect, element));
}

Vec3 ScrollRectExtentions::GetContentPositionToCenterElement(const Engine::ScrollView& scrollRect,
                                                             const SceneObject& element, bool clamp) {
    const Engine::Rect& content = *scrollRect.Content();
    const Engine::Rect& viewport = *scrollRect.Viewport();
    const float scale = content.Owner()->WorldScale().x;
    const auto centerOf = [scale](const Engine::Rect& rect) {
        return Vec2(rect.Owner()->Position()) + rect.LocalArea().Center() * scale;
    };
    const Vec2 contentCenter = centerOf(content);
    const Vec2 viewCenter = centerOf(viewport);
    // How far the content's centre may stray from the viewport's: content 1000 wide in a viewport
    // of 400 at scale 1 can move 300 either way.
    const Vec2 slack = (content.Size() - viewport.Size()) * scale / 2.f;
    const std::array scrolls{scrollRect.IsHorizontal(), scrollRect.IsVertical()};

    Vec3 position = content.Owner()->Position();
    for (const int axis : {0, 1}) {
        if (!scrolls[axis])
            continue;
        float wanted = contentCenter[axis] + viewCenter[axis] - element.Position()[axis];
        if (clamp)
            wanted = Math::Clamp(wanted, viewCenter[axis] - slack[axis], viewCenter[axis] + slack[axis]);
        // Only the shift is added, since the content's position need not be its centre.
        position[axis] += wanted - contentCenter[axis];
    }
    position.z -= element.Position().z;
    return position;
}

}
