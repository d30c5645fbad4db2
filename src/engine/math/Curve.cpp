/*
 * Evaluates a curve by finding the two keys around a time and blending them with a cubic that
 * meets both values and slopes. The constructor sorts the keys, and the search in `Evaluate`
 * depends on that order.
 */
#include "engine/math/Curve.h"

namespace Engine {

Curve::Curve(std::vector<Key> keysInAnyOrder) : keys(std::move(keysInAnyOrder)) {
    // Stable, so keys that share a time keep the order they were given in; the last of them then
    // holds from that time on.
    std::ranges::stable_sort(keys, {}, &Key::time);
}

Curve Curve::Constant(float value) {
    return Curve(std::vector{Key{0, value}});
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return Curve({Key{startTime, startValue, slope, slope}, Key{endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // Both tangents are 0, so the curve leaves and arrives flat.
    return Curve({Key{startTime, startValue}, Key{endTime, endValue}});
}

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return keys.front().value;
    const Key& from = *std::prev(next);
    if (next == keys.end() || std::isinf(from.outTangent) || std::isinf(next->inTangent))
        return from.value;

    // Written as a polynomial in t, so that a straight or flat stretch comes out exact.
    const float duration = next->time - from.time;
    // `upper_bound` found a key strictly later than `time`, and `from` is not later, so the
    // duration is above zero even among duplicate keys.
    const float t = (time - from.time) / duration;
    const float rise = next->value - from.value;
    const float leaving = from.outTangent * duration;
    const float arriving = next->inTangent * duration;
    // With flat tangents and a rise of 1, square is 3 and cube is -2, so t = 0.5 gives 0.5.
    const float square = 3 * rise - 2 * leaving - arriving;
    const float cube = leaving + arriving - 2 * rise;
    return from.value + t * (leaving + t * (square + t * cube));
}

}
