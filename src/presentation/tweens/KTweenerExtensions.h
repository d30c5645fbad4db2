// The calls of `KTweener`, with the thing that is animated first.
#pragma once

#include "engine/ui/Rect.h"
#include "presentation/tweens/KTweener.h"

namespace PavroKit::KTweeners::KTweenerExtensions {

/// A scene object, or the rectangle of one.
struct Placed {
    // Both constructors allow implicit conversion, so a caller passes a scene object or a
    // rectangle directly and never names this type.
    Placed(Ref<SceneObject> object) : object(std::move(object)) {}
    // Dereferences the rectangle at once, so it must not be null. Only its owner is kept.
    Placed(const Ref<Engine::Rect>& rect) : object(rect->Owner()) {}

    Ref<SceneObject> object;
};

// Takes the start value as a copy, so the caller's own variable does not change. The first two
// arguments swap places on the way to KTweener, here and in the calls below.
inline auto KTweenChange(float value, KTweener::FloatTween tween, float target, float duration,
                         KTweener::Player player = {}) {
    // The tween is not used again here, so it is moved and not copied.
    return KTweener::FloatChange(std::move(tween), value, target, duration, player);
}

inline auto KTweenColor(Color color, KTweener::ColorTween tween, Color target, float duration,
                        KTweener::Player player = {}) {
    return KTweener::ChangeColor(std::move(tween), color, target, duration, player);
}

// Takes the graphic itself and no start colour, where KTweenColor is given the colour to start
// from.
inline auto KTweenImageColor(const Ref<Engine::Graphic>& image, KTweener::ColorTween tween, Color target,
                             float duration, KTweener::Player player = {}) {
    return KTweener::ChangeImageColor(std::move(tween), image, target, duration, player);
}

// Placed converts from either kind of argument, so one signature serves both, and a rectangle
// reaches KTweener as its owner.
inline auto KTweenScale(const Placed& placed, KTweener::VectorTween tween, Vec3 target, float duration,
                        KTweener::Player player = {}) {
    return KTweener::Scale(std::move(tween), placed.object, target, duration, player);
}

inline auto KTweenMove(const Placed& placed, KTweener::VectorTween tween, Vec3 target, float duration,
                       KTweener::Player player = {}) {
    return KTweener::Move(std::move(tween), placed.object, target, duration, player);
}

inline auto KTweenMoveLocal(const Placed& placed, KTweener::VectorTween tween, Vec3 target, float duration,
                            KTweener::Player player = {}) {
    return KTweener::MoveLocal(std::move(tween), placed.object, target, duration, player);
}

// The target is a Vec3 with a VectorTween. KTweenRotate is the counterpart for a Quat with a
// RotationTween.
inline auto KTweenEuler(const Placed& placed, KTweener::VectorTween tween, Vec3 target, float duration,
                        KTweener::Player player = {}) {
    return KTweener::Euler(std::move(tween), placed.object, target, duration, player);
}

inline auto KTweenEulerLocal(const Placed& placed, KTweener::VectorTween tween, Vec3 target, float duration,
                             KTweener::Player player = {}) {
    return KTweener::EulerLocal(std::move(tween), placed.object, target, duration, player);
}

inline auto KTweenRotate(const Placed& placed, KTweener::RotationTween tween, Quat target, float duration,
                         KTweener::Player player = {}) {
    return KTweener::Rotate(std::move(tween), placed.object, target, duration, player);
}

inline auto KTweenRotateLocal(const Placed& placed, KTweener::RotationTween tween, Quat target, float duration,
                              KTweener::Player player = {}) {
    return KTweener::RotateLocal(std::move(tween), placed.object, target, duration, player);
}

// Passes both rectangles on as they are. Placed would not do here, because it reduces a rectangle
// to its owner.
inline auto KTweenAdaptRect(const Ref<Engine::Rect>& rect, KTweener::RectTween tween, const Ref<Engine::Rect>& target,
                            float duration, KTweener::Player player = {}) {
    return KTweener::RTAdaptRect(std::move(tween), rect, target, duration, player);
}

}
