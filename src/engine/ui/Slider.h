#pragma once

#include "engine/object/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// A value in a range, shown by a fill and a handle that each move within their parent. It is a bar when the pointer
/// cannot change it.
class Slider : public Selectable, public DragHandler {
    ENGINE_TYPE(Slider, Selectable);

public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// For every real change, also by code.
    Event<float> onValueChanged;

    float Value() const { return value; }
    /// Clamped to the range; not-a-number is ignored.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    /// From 0 at the minimum to 1 at the maximum.
    float NormalizedValue() const { return Math::InverseLerp(minValue, maxValue, value); }
    void SetNormalizedValue(float fraction) { SetValue(Math::Lerp(minValue, maxValue, fraction)); }

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetMinValue(float min);
    void SetMaxValue(float max);

    const Ref<Rect>& FillRect() const { return fill; }
    const Ref<Rect>& HandleRect() const { return handle; }

    void OnPointerDown(const PointerEvent& event) override;
    bool UsesDragThreshold() const override { return false; }
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnAssembled() override;
    /// The handle's graphic.
    Ref<Graphic> DefaultTarget() const override;

private:
    int AxisIndex() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool IsReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    std::optional<float> FractionAt(Vec2 screenPoint) const;
    void ShowValue() const;

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<Rect> fill;
    Ref<Rect> handle;

    /// Keeps a handle that is taken by its edge from jumping under the pointer.
    float grabOffset = 0;
};

}
