#pragma once

#include "core/routines/CompactCouroutines.h"

namespace PavroKit::Puzzle {

/// Calls `apply` on every frame with the share of `seconds` that has passed, and last with exactly 1.
template <std::invocable<float> Apply>
Routine Blend(float seconds, Apply apply) {
    return CompactCouroutines::CompactCoroutine(0, seconds, false, std::move(apply));
}

/// The same from one value to another, which it reaches without a rounding error.
template <class Value, std::invocable<Value> Apply>
Routine Blend(Value from, Value to, float seconds, const Apply& apply) {
    return Blend(seconds, [=](float share) { apply(share < 1 ? Math::Lerp(from, to, share) : to); });
}

/// Moves an object through the world in a straight line.
inline Routine Glide(const Ref<SceneObject>& object, Vec3 from, Vec3 to, float speed) {
    return Blend(from, to, Math::Distance(from, to) / speed, [object](Vec3 place) { object->SetPosition(place); });
}

/// Moves an object from where it is to another local position.
inline Routine Slide(const Ref<SceneObject>& object, Vec3 to, float seconds) {
    return Blend(object->LocalPosition(), to, seconds, [object](Vec3 place) { object->SetLocalPosition(place); });
}

}
