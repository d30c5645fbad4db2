#include "presentation/kui/KUIEquations.h"

namespace PavroKit::KUI {

ENGINE_DESCRIBE(EasingEquationsParameters) {
    ENGINE_FIELD(Custom);
    ENGINE_FIELD(EaseIn);
    ENGINE_FIELD(EaseOut);
    ENGINE_FIELD(EaseInOut);
    ENGINE_FIELD(EaseInElastic);
    ENGINE_FIELD(EaseOutElastic);
    ENGINE_FIELD(EaseInOutElastic);
}

float KUIEquations::GetEaseFloat(float t, MotionType type, const EasingEquationsParameters& parameters) {
    switch (type) {
    case MotionType::Custom: return Custom(t, parameters.Custom.Curve);
    case MotionType::Linear: return Linear(t);
    case MotionType::EaseIn: return EaseIn(t, parameters.EaseIn.EasingPower);
    case MotionType::EaseOut: return EaseOut(t, parameters.EaseOut.EasingPower);
    case MotionType::EaseInOut: return EaseInOut(t, parameters.EaseInOut.EasingPower);
    case MotionType::EaseInElastic: return EaseInElastic(t, parameters.EaseInElastic.ElasticityPower);
    case MotionType::EaseOutElastic: return EaseOutElastic(t, parameters.EaseOutElastic.ElasticityPower);
    case MotionType::EaseInOutElastic: return EaseInOutElastic(t, parameters.EaseInOutElastic.ElasticityPower);
    case MotionType::EaseInBounce: return EaseInBounce(t);
    case MotionType::EaseOutBounce: return EaseOutBounce(t);
    case MotionType::EaseInOutBounce: return EaseInOutBounce(t);
    }
    return 0;
}

}
