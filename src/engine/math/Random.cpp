#include "engine/math/Random.h"

#include "engine/loop/Global.h"
#include "engine/math/Math.h"

#include <random>

namespace Engine {

namespace {

// The standard fixes this generator's output but not that of its distributions, so the draws are shaped by hand.
struct Source {
    std::mt19937_64 generator{std::random_device{}()};
};

uint64_t Draw() {
    return Global<Source>().generator();
}

/// A uniform point in the unit ball, far enough from the centre to have a direction.
template <glm::length_t N>
Math::Vector<N> InsideUnitBall() {
    for (;;) {
        Math::Vector<N> point;
        for (glm::length_t axis = 0; axis < N; ++axis)
            point[axis] = Random::Range(-1.0f, 1.0f);
        const float length = Math::Length(point);
        if (length <= 1 && length > Math::TinyLength)
            return point;
    }
}

}

void Random::Seed(uint64_t seed) {
    Global<Source>().generator.seed(seed);
}

float Random::Value() {
    constexpr uint64_t steps = (1 << 24) - 1;
    return static_cast<float>(Draw() & steps) / steps;
}

float Random::Range(float min, float max) {
    return Math::Clamp(Math::LerpUnclamped(min, max, Value()), std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    const auto count = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(Draw() % count));
}

size_t Random::Index(size_t count) {
    return count == 0 ? 0 : Draw() % count;
}

Vec2 Random::InsideUnitCircle() {
    return InsideUnitBall<2>();
}

Vec3 Random::InsideUnitSphere() {
    return InsideUnitBall<3>();
}

Quat Random::Rotation() {
    const Vec4 point = Math::Normalized(InsideUnitBall<4>());
    return {point.w, point.x, point.y, point.z};
}

}
