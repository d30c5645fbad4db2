#pragma once

#include "presentation/kui/UIElement.h"

namespace PavroKit::KUI {

/// Plays a timed sequence of frames on the element of its object, by default for as long as that is shown.
/// It moves the element's own sections, so a frame and a show or hide motion replace each other.
class UIAnimation final : public Component {
    ENGINE_TYPE(UIAnimation, Component);

public:
    /// Content may write just `true` or `false`, for `UseSection`.
    struct AnimationSection {
        ENGINE_RECORD(AnimationSection);

        bool UseSection = false;
        MotionType Type = MotionType::EaseOut;
        Vec3 WantedVectorValue{};
        float WantedFloatValue = 0;
        /// A negative one stands for the frame's.
        float Duration = -1;
        EasingEquationsParameters easingParams{};
    };

    /// Each section in use goes to its wanted value or, with its `Start` flag, back to the element's shown value.
    struct AnimationFrame {
        ENGINE_RECORD(AnimationFrame);

        float StartAfter = 0;
        float Duration = 0.5f;
        AnimationSection MovementSection{.UseSection = true, .WantedVectorValue = {9999, 9999, 0}};
        UIElement::ScreenSides MovementHidingPosition = UIElement::ScreenSides::Top;
        float EdgeGap = 0.25f;
        bool LocalCustomPosition = true;
        bool StartMovement = false;
        AnimationSection RotationSection{};
        UIElement::RotationDirection Direction = UIElement::RotationDirection::ClockWise;
        bool StartRotation = false;
        AnimationSection ScaleSection{};
        bool StartScale = false;
        AnimationSection OpacitySection{};
        bool StartOpacity = false;
        AnimationSection SliceSection{};
        bool StartSlice = false;
        Ref<Engine::AudioClip> AudioClip{};
        Event<> OnPlay{};
    };

    UIAnimation();

    void Play();
    /// Section motions that have started run to their end.
    void Stop() { sequence.Stop(); }
    void SetPlayOnShow(bool play) { playOnShow = play; }

    /// Captures, once, the values that any frame changes.
    void Initialize();
    /// Restores them.
    void ResetElement();

protected:
    void OnCreated() override;
    void OnStarted() override { Initialize(); }

private:
    struct Captured {
        std::optional<Vec3> position;
        std::optional<Vec3> eulerAngles;
        std::optional<Vec3> scale;
        std::optional<float> opacity;
        std::optional<float> fill;
    };

    void OnElementShown();
    /// Captures on the first call. Needs the element.
    const Captured& Capture();
    bool Controls(AnimationSection AnimationFrame::* section) const;
    Routine PlayFrames();
    void Apply(const AnimationFrame& frame);

    float StartAnimationAfter = 0;
    std::vector<AnimationFrame> AnimationFrames;
    bool Loop = false;
    /// `Play` first resets the element.
    bool RestartOnVisible = true;

    Ref<UIElement> element;
    std::optional<Captured> captured;
    RoutineHandle sequence;
    bool playOnShow = true;
};

}
