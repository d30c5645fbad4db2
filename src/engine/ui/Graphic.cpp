/*
 * Blends a graphic's state tint over real time, worked out anew whenever it is asked for, and
 * describes its fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/graphics/Material.h"
#include "engine/loop/Time.h"

namespace Engine {

ENGINE_DESCRIBE(Graphic) {
    ENGINE_FIELD(color);
    ENGINE_FIELD(material);
    ENGINE_FIELD(raycastTarget);
    ENGINE_METHOD(SetColor);
    ENGINE_METHOD(SetAlpha);
}

Color Graphic::Tint() const {
    const float now = Time::RealNow();
    return now >= fadeEnd ? tintTo : Math::Lerp(tintFrom, tintTo, Math::InverseLerp(fadeStart, fadeEnd, now));
}

void Graphic::FadeTint(const Engine::Color& target, float realSeconds) {
    // Read before the fields below change, so that a fade cut short goes on from the colour it had
    // reached.
    tintFrom = Tint();
    tintTo = target;
    fadeStart = Time::RealNow();
    fadeEnd = fadeStart + realSeconds;
}

}
