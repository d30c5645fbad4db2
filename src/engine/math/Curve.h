#pragma once

namespace Engine {

/// A function of time through keys, joined by cubic Hermite arcs and constant outside them.
class Curve {
public:
    /// Tangents are slopes; an infinite one holds the earlier key's value until the later key.
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;

        bool operator==(const Key&) const = default;
    };

    /// A curve with no keys is 0 everywhere.
    Curve() = default;
    explicit Curve(std::vector<Key> keysInAnyOrder);

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;

    /// In order of time.
    std::span<const Key> Keys() const { return keys; }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Key> keys;
};

}
