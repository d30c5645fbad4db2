#pragma once

#include "engine/math/Vectors.h"

/// Arithmetic on numbers, angles, vectors and rotations. Angles are in degrees.
namespace Engine::Math {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
/// A vector this long or shorter has no direction.
inline constexpr float TinyLength = 1e-5f;

inline constexpr Vec3 Zero{0, 0, 0};
inline constexpr Vec3 One{1, 1, 1};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Down{0, -1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Back{0, 0, -1};
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Left{-1, 0, 0};
inline constexpr Quat Identity{1, 0, 0, 0};

template <glm::length_t N>
using Vector = glm::vec<N, float, glm::defaultp>;

// Numbers

/// With crossed bounds, a value below `min` gives `min` and any other gives `max`. NaN passes through.
template <class Value, class Min, class Max>
constexpr std::common_type_t<Value, Min, Max> Clamp(Value value, Min min, Max max) {
    using Common = std::common_type_t<Value, Min, Max>;
    if (Common(value) < Common(min))
        return Common(min);
    return Common(value) > Common(max) ? Common(max) : Common(value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// Zero counts as positive.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

/// Truncates towards zero. NaN gives 0, and what does not fit gives the nearest int.
constexpr int ToInt(double value) {
    using Limits = std::numeric_limits<int>;
    return value != value ? 0 : static_cast<int>(Clamp(value, Limits::min(), Limits::max()));
}

/// Halves go to the even neighbour.
template <std::floating_point Real>
Real Round(Real value) {
    return std::nearbyint(value);
}

inline int RoundToInt(double value) {
    return ToInt(Round(value));
}

inline int FloorToInt(double value) {
    return ToInt(std::floor(value));
}

inline int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

/// Equal to within a millionth of the larger magnitude.
bool Approximately(float a, float b);

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, in [0, 1]; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxStep);

/// One step of a critically damped spring that never overshoots. The caller keeps `velocity` between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

/// Wraps into [0, length].
float Repeat(float value, float length);
/// Runs from 0 to `length` and back.
float PingPong(float value, float length);

// Angles

constexpr float ToRadians(float degrees) {
    return degrees * (Pi / 180);
}

constexpr float ToDegrees(float radians) {
    return radians * (180 / Pi);
}

/// The shortest turn from one angle to the other, in (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);

// Vectors

template <glm::length_t N>
float SqrLength(const Vector<N>& vector) {
    return glm::dot(vector, vector);
}

template <glm::length_t N>
float Length(const Vector<N>& vector) {
    return std::sqrt(SqrLength(vector));
}

template <glm::length_t N>
float SqrDistance(const Vector<N>& a, const Vector<N>& b) {
    return SqrLength(a - b);
}

template <glm::length_t N>
float Distance(const Vector<N>& a, const Vector<N>& b) {
    return Length(a - b);
}

template <glm::length_t N>
float Dot(const Vector<N>& a, const Vector<N>& b) {
    return glm::dot(a, b);
}

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}

/// Closer together than `TinyLength`.
template <glm::length_t N>
bool Approximately(const Vector<N>& a, const Vector<N>& b) {
    return SqrDistance(a, b) < TinyLength * TinyLength;
}

/// Zero for a vector of `TinyLength` or less.
template <glm::length_t N>
Vector<N> Normalized(const Vector<N>& vector) {
    const float length = Length(vector);
    return length > TinyLength ? vector / length : Vector<N>(0);
}

template <glm::length_t N>
Vector<N> ClampLength(const Vector<N>& vector, float maxLength) {
    const float squared = SqrLength(vector);
    return squared > maxLength * maxLength ? vector / std::sqrt(squared) * maxLength : vector;
}

template <glm::length_t N>
Vector<N> LerpUnclamped(const Vector<N>& from, const Vector<N>& to, float t) {
    return from + (to - from) * t;
}

template <glm::length_t N>
Vector<N> Lerp(const Vector<N>& from, const Vector<N>& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

template <glm::length_t N>
Vector<N> MoveTowards(const Vector<N>& current, const Vector<N>& target, float maxStep) {
    const float distance = Distance(current, target);
    return distance == 0 || distance <= maxStep ? target : current + (target - current) / distance * maxStep;
}

Vec2 SmoothDamp(const Vec2& current, const Vec2& target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = Infinity);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = Infinity);

/// In [0, 180]; 0 when either vector is zero.
float Angle(const Vec2& from, const Vec2& to);
float Angle(const Vec3& from, const Vec3& to);
/// Positive when counter-clockwise.
float SignedAngle(const Vec2& from, const Vec2& to);
/// Positive when a positive turn about `axis` leads from one to the other.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

Vec3 Project(const Vec3& vector, const Vec3& onto);
Vec3 ProjectOnPlane(const Vec3& vector, const Vec3& planeNormal);
/// Turns the direction and blends the length; `t` is clamped.
Vec3 Slerp(const Vec3& from, const Vec3& to, float t);
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxDegrees, float maxLengthStep = 0);

// Rotations

/// Turns about z, then x, then y.
Quat FromEuler(const Vec3& degrees);
Quat FromEuler(float x, float y, float z);
/// Each angle is in [0, 360).
Vec3 ToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
/// The rotation that takes +z to `forward`; the identity when that is zero.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
Quat FromToRotation(const Vec3& from, const Vec3& to);

inline Quat Inverse(const Quat& rotation) {
    return glm::conjugate(rotation);
}

float Angle(const Quat& from, const Quat& to);
// All four take the shorter way round.
Quat Lerp(const Quat& from, const Quat& to, float t);
Quat LerpUnclamped(const Quat& from, const Quat& to, float t);
Quat Slerp(const Quat& from, const Quat& to, float t);
Quat SlerpUnclamped(const Quat& from, const Quat& to, float t);
Quat RotateTowards(const Quat& current, const Quat& target, float maxDegrees);

/// The matrix that scales, then rotates, then moves.
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);

}
