#pragma once

#include "core/easing/Easing.h"
#include "core/easing/Ranges.h"

namespace Engine {
class Image;
}

namespace PavroKit {

/// Makes images twinkle: each fades or scales out and in again, at random times of its own.
class StarField final : public Component {
    ENGINE_TYPE(StarField, Component);

public:
    enum class MotionType { Fade = 0, Scale = 1 };

private:
    enum class StarState { Shown, Showing, Hidden, Hiding };

    struct StarData {
        Ref<Engine::Image> star;
        float normalOpacity = 1;
        float timeOffset = 0;
        StarState state = StarState::Shown;
        float stateStartTime = 0;
        float stateEndTime = 0;
    };

    void OnCreated() override;
    void FrameUpdate() override;

    void Advance(StarData& data) const;
    /// From 0 for hidden to 1 for shown.
    void Apply(const StarData& data, float t) const;

    std::vector<Ref<Engine::Image>> stars;
    MotionType motionType = MotionType::Fade;
    bool useUnscaledTime = false;
    FloatRange hideDuration{0.5f, 1.5f};
    FloatRange showDuration{0.5f, 1.5f};
    FloatRange hiddenDuration{0.5f, 1.5f};
    FloatRange shownDuration{0.5f, 1.5f};
    EasingType easing{PavroKit::MotionType::EaseInOut};
    /// The opacity or scale of a hidden star.
    float hiddenValue = 0;

    std::vector<StarData> starsData;
    float time = 0;
};

}
