/*
 * Turns a time into eased progress with one formula for each `MotionType`, and describes the
 * tuning records to the content reader. `GetEaseFloat` picks the formula and hands it the one
 * number or curve that it needs. The in-and-out forms squeeze an "in" curve into the first half of
 * the time and an "out" curve into the second, and the two meet at 0.5.
 */
#include "core/easing/Easing.h"

namespace PavroKit {

namespace {

/// The sine wave of the elastic curves, at its trough where `u` is 0.
float Ringing(float u, float elasticity) {
    // Must not be 0, so `elasticity` has to stay below 1. With 0.5 the period is 0.5, and at `u` =
    // 0 the sine is taken of -pi/2, which gives -1.
    const float period = 1 - elasticity;
    return std::sin((u - period / 4) * (2 * Math::Pi) / period);
}

// For `u` from -1 to 0: the swing grows from 1/1024 to 1, and the minus sign turns the trough at 0
// into exactly 1.
float Swelling(float u, float elasticity) {
    return -std::exp2(10 * u) * Ringing(u, elasticity);
}

float Fading(float u, float elasticity) {
    return std::exp2(-10 * u) * Ringing(u, elasticity);
}

// The elastic curves still swing by up to 1/1024 at their far end, so both ends are returned as
// they are.
bool IsAtAnEnd(float t) {
    return t == 0 || t == 1;
}

}

ENGINE_DESCRIBE(CustomParameters) {
    ENGINE_FIELD(Curve);
    type.ShortForm("Curve");
}

ENGINE_DESCRIBE(EaseInOutParameters) {
    ENGINE_FIELD(EasingPower);
    type.ShortForm("EasingPower");
}

ENGINE_DESCRIBE(EaseInOutBackParameters) {
    ENGINE_FIELD(BackPower);
    type.ShortForm("BackPower");
}

ENGINE_DESCRIBE(EaseInOutElasticParameters) {
    ENGINE_FIELD(ElasticityPower);
    type.ShortForm("ElasticityPower");
}

ENGINE_DESCRIBE(EasingEquationsParameters) {
    ENGINE_FIELD(Custom);
    ENGINE_FIELD(EaseInOut);
    ENGINE_FIELD(EaseInOutBack);
    ENGINE_FIELD(EaseInOutElastic);
}

ENGINE_DESCRIBE(EasingType) {
    ENGINE_FIELD(Easing);
    ENGINE_FIELD(Parameters);
    type.ShortForm("Easing");
}

float MotionFormulas::GetEaseFloat(float t, MotionType type, const EasingEquationsParameters& parameters) {
    const int power = parameters.EaseInOut.EasingPower;
    const float back = parameters.EaseInOutBack.BackPower;
    const float elasticity = parameters.EaseInOutElastic.ElasticityPower;
    switch (type) {
    case MotionType::Custom: return Custom(t, parameters.Custom.Curve);
    case MotionType::Linear: return Linear(t);
    case MotionType::EaseIn: return EaseIn(t, power);
    case MotionType::EaseOut: return EaseOut(t, power);
    case MotionType::EaseInOut: return EaseInOut(t, power);
    case MotionType::EaseInBack: return EaseInBack(t, back);
    case MotionType::EaseOutBack: return EaseOutBack(t, back);
    case MotionType::EaseInOutBack: return EaseInOutBack(t, back);
    case MotionType::EaseInElastic: return EaseInElastic(t, elasticity);
    case MotionType::EaseOutElastic: return EaseOutElastic(t, elasticity);
    case MotionType::EaseInOutElastic: return EaseInOutElastic(t, elasticity);
    case MotionType::EaseInBounce: return EaseInBounce(t);
    case MotionType::EaseOutBounce: return EaseOutBounce(t);
    case MotionType::EaseInOutBounce: return EaseInOutBounce(t);
    }
    // Reached only by a value that is no named `MotionType`.
    return 0;
}

float MotionFormulas::EaseIn(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}

float MotionFormulas::EaseOut(float t, int power) {
    // The base `t - 1` is negative, so an odd power gives a negative result; `abs` makes odd and
    // even powers alike. At 0.5, power 2 gives 0.75 and power 3 gives 0.875.
    return 1 - std::abs(EaseIn(t - 1, power));
}

float MotionFormulas::EaseInOut(float t, int power) {
    return t < 0.5f ? 0.5f * EaseIn(2 * t, power) : 0.5f * EaseOut(2 * t - 1, power) + 0.5f;
}

float MotionFormulas::EaseInBack(float t, float magnitude) {
    // Negative while `t` is below magnitude / (magnitude + 1). With 1.5 that is below 0.6, and `t`
    // = 0.5 gives -0.0625.
    return t * t * ((magnitude + 1) * t - magnitude);
}

float MotionFormulas::EaseOutBack(float t, float magnitude) {
    return 1 - EaseInBack(1 - t, magnitude);
}

float MotionFormulas::EaseInOutBack(float t, float magnitude) {
    const float overshoot = magnitude * 1.525f;
    return t < 0.5f ? 0.5f * EaseInBack(2 * t, overshoot) : 0.5f * (2 - EaseInBack(2 - 2 * t, overshoot));
}

float MotionFormulas::EaseInElastic(float t, float magnitude) {
    return IsAtAnEnd(t) ? t : Swelling(t - 1, magnitude);
}

float MotionFormulas::EaseOutElastic(float t, float magnitude) {
    return IsAtAnEnd(t) ? t : Fading(t, magnitude) + 1;
}

float MotionFormulas::EaseInOutElastic(float t, float magnitude) {
    if (IsAtAnEnd(t))
        return t;

    const float u = 2 * t - 1;
    // The halves meet at `u` = 0: 0.5 * 1 on the left, 0.5 * -1 + 1 on the right.
    return u < 0 ? 0.5f * Swelling(u, magnitude) : 0.5f * Fading(u, magnitude) + 1;
}

float MotionFormulas::EaseInBounce(float t) {
    return 1 - EaseOutBounce(1 - t);
}

float MotionFormulas::EaseOutBounce(float t) {
    constexpr float span = 2.75f;
    // A parabola with its bottom, `lowest`, at `middle / span`. The factor is `span` squared, so
    // neighbouring arcs meet at 1: at 1 / 2.75 the first gives 1 and the second 0.25 + 0.75.
    // Change one number and the others must follow.
    const auto arc = [t](float middle, float lowest) {
        const float offset = t - middle / span;
        return 7.5625f * offset * offset + lowest;
    };
    if (t < 1 / span)
        return arc(0, 0);
    if (t < 2 / span)
        return arc(1.5f, 0.75f);
    if (t < 2.5f / span)
        return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float MotionFormulas::EaseInOutBounce(float t) {
    return t < 0.5f ? 0.5f * EaseInBounce(2 * t) : 0.5f * EaseOutBounce(2 * t - 1) + 0.5f;
}

}
