#include "presentation/layout/RectUtilities.h"

namespace PavroKit {

using Engine::Rect;

void RectTransformExtentions::SetAnchorsSoft(const Ref<Rect>& rt, Vec2 anchorMin, Vec2 anchorMax) {
    const Vec2 size = rt->Size();
    const Vec3 position = rt->Owner()->Position();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->Owner()->SetPosition(position);
}

void RectTransformExtentions::AdaptRect(const Ref<Rect>& rt, const Ref<Rect>& target) {
    rt->SetAnchors(target->AnchorMin(), target->AnchorMax());
    rt->SetSizeDelta(target->SizeDelta());
    rt->Owner()->SetPosition(target->Owner()->Position());
    rt->Owner()->SetLocalScale(target->Owner()->LocalScale());
    rt->Owner()->SetRotation(target->Owner()->Rotation());
}

void RectTransformExtentions::AnchorsAndRectFillParent(const Ref<Rect>& rt) {
    rt->SetAnchors(Vec2(0), Vec2(1));
    rt->SetOffsets(Vec2(0), Vec2(0));
}

Vec2 PavroUIUtilities::Outwards(Side side) {
    switch (side) {
    case Side::Left: return {-1, 0};
    case Side::Right: return {1, 0};
    case Side::Top: return {0, 1};
    case Side::Bottom: return {0, -1};
    default: return {0, 0};
    }
}

Vec2 PavroUIUtilities::EdgeCenter(const Rect& rect, Side side) {
    const Vec2 size = rect.Size() * rect.Owner()->WorldScale().x;
    const Vec2 center = Vec2(rect.Owner()->Position()) - size * (rect.Pivot() - 0.5f);
    return center + Outwards(side) * size / 2.f;
}

void PavroUIUtilities::PlaceRectOnRectEdge(const Ref<Rect>& rectToPlace, const Ref<Rect>& rectToPlaceOn, Side side) {
    rectToPlace->Owner()->SetPosition(Vec3(EdgeCenter(*rectToPlaceOn, side), 0));
}

}
