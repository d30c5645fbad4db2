/*
 * Turns a pointer position into a value, and a value into the layout of a fill and a handle. A
 * press or drag goes through FractionAt and SetNormalizedValue to SetValue, which clamps, redraws,
 * and then raises the event if the value changed. ShowValue draws from the stored value alone, so
 * code and pointer input lead to the same picture.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Image.h"

namespace Engine {

namespace {

void SetAnchorsAlong(Rect& rect, int axis, float from, float to) {
    Vec2 min = rect.AnchorMin(), max = rect.AnchorMax();
    min[axis] = from;
    max[axis] = to;
    rect.SetAnchors(min, max);
}

}

ENGINE_DESCRIBE(Slider) {
    ENGINE_FIELD(minValue);
    ENGINE_FIELD(maxValue);
    ENGINE_FIELD(value);
    ENGINE_FIELD(wholeNumbers);
    ENGINE_FIELD(direction);
    ENGINE_FIELD(fill);
    ENGINE_FIELD(handle);
    ENGINE_FIELD(onValueChanged);
    ENGINE_METHOD(SetValue);
}

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    if (value != before)
        onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    if (std::isnan(newValue))
        return;
    // Rounding comes before clamping, so the range has the last word.
    value = Math::Clamp(wholeNumbers ? Math::Round(newValue) : newValue, minValue, maxValue);
    ShowValue();
}

void Slider::SetMinValue(float min) {
    minValue = min;
    // Clamps the value again and redraws it: a value of 2 in 0 to 10 moves to 5 when the minimum
    // becomes 5, and the event is raised.
    SetValue(value);
}

void Slider::SetMaxValue(float max) {
    maxValue = max;
    SetValue(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Base::OnPointerDown(event);
    const auto fraction = FractionAt(event.position);
    const bool onHandle = fraction && handle && event.hit && event.hit->IsWithin(*handle->Owner());
    // A handle at 0.5 that is taken at 0.53 keeps an offset of 0.03, so a drag to 0.63 gives 0.6.
    // A press elsewhere has no offset and moves the value there at once.
    grabOffset = onHandle ? *fraction - NormalizedValue() : 0;
    if (!onHandle)
        OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (const auto fraction = FractionAt(event.position); fraction && AcceptsInput())
        SetNormalizedValue(*fraction - grabOffset);
}

void Slider::OnAssembled() {
    Base::OnAssembled();
    SetValueWithoutNotify(value);
}

Ref<Graphic> Slider::DefaultTarget() const {
    return handle ? handle->GetComponent<Graphic>() : nullptr;
}

std::optional<float> Slider::FractionAt(Vec2 screenPoint) const {
    const Ref<Rect>& mover = handle ? handle : fill;
    const Ref<Rect> track = mover && mover->Owner()->Parent() ? Rect::Of(mover->Owner()->Parent()) : GetRect();
    const Area area = track->LocalArea();
    const auto point = track->ScreenToLocal(screenPoint);
    const int axis = AxisIndex();
    // A track without length would divide by zero below.
    if (!point || area.Size()[axis] <= 0)
        return std::nullopt;
    const float fraction = (*point - area.Min())[axis] / area.Size()[axis];
    return IsReversed() ? 1 - fraction : fraction;
}

void Slider::ShowValue() const {
    const float fraction = NormalizedValue();
    // From right to left, a fraction of 0.25 puts the handle at 0.75 and stretches the fill from
    // 0.75 to 1. A filled image takes the plain fraction instead.
    const float end = IsReversed() ? 1 - fraction : fraction;
    if (const Ref<Image> image = fill ? fill->GetComponent<Image>() : nullptr; image && image->IsFilled())
        image->SetFillAmount(fraction);
    else if (fill)
        SetAnchorsAlong(*fill, AxisIndex(), IsReversed() ? end : 0, IsReversed() ? 1 : end);
    if (handle)
        SetAnchorsAlong(*handle, AxisIndex(), end, end);
}

}
