/*
 * Implements the interpolation, angle and rotation helpers behind the engine's maths. Scalar and
 * vector damping share one spring step, and turning a vector goes through a shared choice of axis,
 * so opposite directions still have a defined turn. Angles are in degrees at the interface. Apart
 * from the damping velocity, which the caller keeps between calls, the functions hold no state.
 */
#include "engine/math/Math.h"

namespace Engine::Math {

namespace {

// Advances a critically damped spring by its exact solution rather than by small steps, so a long
// frame stays stable. `velocity` is read and updated, and the caller must pass the same one each
// time.
template <glm::length_t N>
Vector<N> StepSpring(const Vector<N>& current, const Vector<N>& target, Vector<N>& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    if (deltaTime <= 0)
        return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float frequency = 2 / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);
    const Vector<N> offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vector<N> drift = (velocity + frequency * offset) * deltaTime;
    const Vector<N> next = current - offset + (offset + drift) * decay;
    // Positive once the step has gone past the real target; it then lands there and stops instead
    // of swinging back.
    if (Dot(target - current, next - target) > 0) {
        velocity = Vector<N>(0);
        return target;
    }
    velocity = (velocity - frequency * drift) * decay;
    return next;
}

Vec3 AnyPerpendicular(const Vec3& direction) {
    // Up fails when the direction is itself nearly vertical, as nothing is left after projection;
    // right then serves.
    const Vec3 level = ProjectOnPlane(Up, direction);
    return Length(level) > 1e-3f ? Normalized(level) : Normalized(ProjectOnPlane(Right, direction));
}

/// The axis of the shortest turn between two directions. Opposite ones turn about the axis nearest to up.
Vec3 TurnAxis(const Vec3& from, const Vec3& to) {
    const Vec3 axis = Normalized(Cross(Normalized(from), Normalized(to)));
    // Equal directions also end here, but their angle is 0, so the choice of axis has no effect.
    return axis == Zero ? AnyPerpendicular(from) : axis;
}

Vec3 TurnedTowards(const Vec3& from, const Vec3& to, float degrees) {
    return AngleAxis(degrees, TurnAxis(from, to)) * Normalized(from);
}

bool HasDirection(const Vec3& vector) {
    return Length(vector) > TinyLength;
}

float WrappedDegrees(double radians) {
    // Rounding noise just below zero must read as 0, not as 359.9999.
    constexpr double noise = 1e-4;
    const double degrees = radians * (180 / std::numbers::pi);
    // -90 becomes 270.
    return static_cast<float>(degrees < -noise ? degrees + 360 : std::max(0.0, degrees));
}

}

bool Approximately(float a, float b) {
    // The tolerance scales with the larger value: about 0.001 at 1000. Near zero it vanishes, so
    // only 0 itself matches 0; `a == b` covers that case.
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return a == b || std::abs(a - b) < tolerance;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxStep) {
    // Lands exactly on the target when within reach. A negative step moves away from it.
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // The second axis stays 0 throughout, so the planar spring acts as a scalar one.
    Vec2 planarVelocity{velocity, 0};
    const Vec2 next = StepSpring(Vec2{current, 0}, Vec2{target, 0}, planarVelocity, smoothTime, deltaTime, maxSpeed);
    velocity = planarVelocity.x;
    return next.x;
}

float Repeat(float value, float length) {
    // Floor keeps negative values in range: -30 over 360 gives 330. The clamp catches rounding at
    // the ends.
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) {
    // With length 3, a value of 4 repeats to 4 within 6, and 3 - |4 - 3| gives 2, on the way back.
    return length - std::abs(Repeat(value, length * 2) - length);
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    // Takes the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340, hence -20.
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return from + DeltaAngle(from, to) * Clamp01(t);
}

Vec2 SmoothDamp(const Vec2& current, const Vec2& target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    return StepSpring(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    return StepSpring(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float Angle(const Vec2& from, const Vec2& to) {
    return Angle(Vec3(from, 0), Vec3(to, 0));
}

float Angle(const Vec3& from, const Vec3& to) {
    if (from == Zero || to == Zero)
        return 0;
    // Needs no unit vectors, and stays precise near 0 and 180 degrees, where an arc cosine would
    // not.
    return ToDegrees(std::atan2(Length(Cross(from, to)), Dot(from, to)));
}

float SignedAngle(const Vec2& from, const Vec2& to) {
    return SignedAngle(Vec3(from, 0), Vec3(to, 0), Forward);
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vec3 Project(const Vec3& vector, const Vec3& onto) {
    const float squared = SqrLength(onto);
    // Dividing by the squared length lets `onto` have any length.
    return squared > 0 ? onto * (Dot(vector, onto) / squared) : Zero;
}

Vec3 ProjectOnPlane(const Vec3& vector, const Vec3& planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vec3 Slerp(const Vec3& from, const Vec3& to, float t) {
    if (!HasDirection(from) || !HasDirection(to))
        return Lerp(from, to, t);
    // Direction and length blend separately: halfway between lengths 2 and 4 the result is 3 long,
    // where a straight blend would cut the corner.
    return TurnedTowards(from, to, Angle(from, to) * Clamp01(t)) * Lerp(Length(from), Length(to), t);
}

Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxDegrees, float maxLengthStep) {
    if (!HasDirection(current) || !HasDirection(target))
        return MoveTowards(current, target, maxLengthStep);
    return TurnedTowards(current, target, std::min(maxDegrees, Angle(current, target))) *
           MoveTowards(Length(current), Length(target), maxLengthStep);
}

Quat FromEuler(const Vec3& degrees) {
    return FromEuler(degrees.x, degrees.y, degrees.z);
}

Quat FromEuler(float x, float y, float z) {
    // The rightmost factor acts first: roll about forward, then pitch about right, then yaw about
    // up. `ToEuler` undoes exactly this order.
    return glm::angleAxis(ToRadians(y), Up) * glm::angleAxis(ToRadians(x), Right) *
           glm::angleAxis(ToRadians(z), Forward);
}

Vec3 ToEuler(const Quat& rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 &right = axes[0], &up = axes[1], &forward = axes[2];
    // The horizontal part of forward is never negative, so pitch stays within 90 degrees of level;
    // -30 reads as 330.
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = WrappedDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll turn about the same axis: all of the turn is reported as yaw.
    if (level < 1e-4)
        return {pitch, WrappedDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, WrappedDegrees(std::atan2(forward.x, forward.z)), WrappedDegrees(std::atan2(right.y, up.y))};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return HasDirection(axis) ? glm::angleAxis(ToRadians(degrees), Normalized(axis)) : Identity;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Normalized(forward);
    const Vec3 x = Normalized(Cross(up, z));
    // Up gives no sideways axis when forward runs along it, so the shortest turn from forward is
    // used instead.
    if (x == Zero)
        return FromToRotation(Forward, z);
    // Up is rebuilt from the other two axes, since the given one need not be at a right angle to
    // forward.
    return glm::normalize(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    if (!HasDirection(from) || !HasDirection(to))
        return Identity;
    return AngleAxis(Angle(from, to), TurnAxis(from, to));
}

float Angle(const Quat& from, const Quat& to) {
    const Quat turn = Inverse(from) * to;
    // The vector part holds the sine of half the angle. As a quaternion and its negative are the
    // same rotation, `abs` on w picks the turn of at most 180 degrees.
    const float sine = Length(Vec3(turn.x, turn.y, turn.z));
    // Rounding in the product must not make a rotation differ from itself.
    return sine < 1e-6f ? 0 : ToDegrees(2 * std::atan2(sine, std::abs(turn.w)));
}

Quat Lerp(const Quat& from, const Quat& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Quat LerpUnclamped(const Quat& from, const Quat& to, float t) {
    // Flipping the sign of `to` when the dot product is negative blends along the shorter way.
    return glm::normalize(from * (1 - t) + to * (Sign(glm::dot(from, to)) * t));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quat SlerpUnclamped(const Quat& from, const Quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, t));
}

Quat RotateTowards(const Quat& current, const Quat& target, float maxDegrees) {
    const float angle = Angle(current, target);
    // The test for 0 comes first, so that a negative step never divides by a zero angle.
    return angle == 0 || angle <= maxDegrees ? target : SlerpUnclamped(current, target, maxDegrees / angle);
}

Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scaling the columns of the rotation makes scale act first, then rotation, then the move.
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}
