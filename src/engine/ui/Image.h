#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// A sprite or a plain colour over its rectangle. A sprite with a border is sliced: its corners keep their size.
class Image : public Graphic, public LayoutSource {
    ENGINE_TYPE(Image, Graphic);

public:
    /// The way in which the image appears as its fill amount grows; the two round ones start at the top.
    enum class Fill { None, LeftToRight, RightToLeft, BottomToTop, TopToBottom, Clockwise, CounterClockwise };

    const Ref<Engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(const Ref<Engine::Sprite>& newSprite) { SetAndInvalidate(sprite, newSprite); }
    /// Shown in place of its own sprite, by a control; none for its own again.
    void SetOverrideSprite(const Ref<Engine::Sprite>& shown) { overrideSprite = shown; }

    bool IsFilled() const { return fill != Fill::None; }
    void SetFill(Fill way) { fill = way; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = amount > 0 ? std::min(amount, 1.f) : 0; }

    /// Whether the sprite keeps its proportions, as large as fits.
    bool KeepsAspect() const { return keepAspect; }
    void SetKeepAspect(bool keep) { keepAspect = keep; }

    LayoutSizes Measure(Axis axis) override;
    void Draw(const Painter& painter) override;

private:
    /// Canvas units to a pixel of the sprite.
    float UnitsPerPixel(const Engine::Sprite& shown) const;

    Ref<Engine::Sprite> sprite;
    Fill fill = Fill::None;
    float fillAmount = 1;
    bool keepAspect = false;
    float borderScale = 1;

    Ref<Engine::Sprite> overrideSprite;
};

}
