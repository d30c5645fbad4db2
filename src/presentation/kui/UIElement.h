#pragma once

#include "presentation/kui/KUIElementBase.h"
#include "presentation/kui/KUIEquations.h"

namespace Engine {
class Image;
}

namespace PavroKit::KUI {

/// Moves its object between the state that it was laid out in, which is its shown state, and a hidden state made of
/// up to five sections: movement, rotation, scale, opacity and fill amount.
class UIElement final : public KUIElementBase {
    ENGINE_TYPE(UIElement, KUIElementBase);

public:
    enum class ScreenSides {
        Top,
        Bottom,
        Left,
        Right,
        TopLeftCorner,
        TopRightCorner,
        BotLeftCorner,
        BotRightCorner,
        /// A point of the parent or the canvas, in fractions from its bottom left.
        Custom,
    };
    enum class RotationDirection { ClockWise, AntiClockWise };

    /// One animated property. A negative delay or duration stands for the element's. Content may write just `true`
    /// or `false`, for `UseSection`.
    struct AnimationSection {
        ENGINE_RECORD(AnimationSection);

        bool UseSection = false;
        MotionType HideType = MotionType::EaseOut;
        MotionType ShowType = MotionType::EaseOut;
        /// Showing uses the easing of hiding.
        bool TypeLink = true;
        Vec3 WantedVectorValue{};
        float WantedFloatValue = 0;
        float ShowAfter = -1;
        float HideAfter = -1;
        float ShowingDuration = -1;
        float HidingDuration = -1;
        EasingEquationsParameters hidingEasingParams{};
        EasingEquationsParameters showingEasingParams{};

        RoutineHandle motion{};
    };

    /// Measures the element and captures its shown state, once.
    void Initialize();
    void ChangeVisibility(bool visible, bool trivial = false) override;
    void ChangeVisibilityImmediate(bool visible, bool trivial = false) override;

    // Each drives one section: to its shown value when `visible`, else to the given one. `instantStart` skips the
    // delay.

    void ControlMovement(bool visible, MotionType motionType, ScreenSides side, float duration,
                         const EasingEquationsParameters& easingParams, float edgeGap, bool instantStart,
                         Vec2 customPosition, bool customLocal);
    void ControlRotation(bool visible, MotionType motionType, RotationDirection direction, Vec3 euler, float duration,
                         const EasingEquationsParameters& easingParams, bool instantStart);
    void ControlScale(bool visible, MotionType motionType, Vec3 scale, float duration,
                      const EasingEquationsParameters& easingParams, bool instantStart);
    void ControlOpacity(bool visible, MotionType motionType, float opacity, float duration,
                        const EasingEquationsParameters& easingParams, bool instantStart);
    void ControlSlice(bool visible, MotionType motionType, float fill, float duration,
                      const EasingEquationsParameters& easingParams, bool instantStart);

    /// Whether there is a `TargetFader`, after a look at its own object if there was none.
    bool FindFader();
    float Opacity() const;
    void SetOpacity(float opacity);
    /// The same for `SliceImage`.
    bool FindSliceImage();
    float Fill() const;
    void SetFill(float fill);

    /// Driven by the container that lists it; otherwise it applies `Visible` itself when it starts.
    bool MenuDependent = true;
    /// That start-up change is immediate.
    bool Prewarm = true;
    float ShowAfter = 0;
    float HideAfter = 0;
    float HidingDuration = 0.5f;
    float ShowingDuration = 0.5f;
    /// Showing takes `HidingDuration` too.
    bool durationLink = true;
    /// A note for authors; the container's own list is what counts.
    Ref<KUIElementBase> ControlledBy;

    AnimationSection MovementSection{.UseSection = true, .WantedVectorValue = {9999, 9999, 0}};
    ScreenSides HidingPosition = ScreenSides::Top;
    /// How far past the edge it hides, in its own sizes.
    float EdgeGap = 0.25f;
    bool LocalCustomPosition = true;

    AnimationSection RotationSection;
    RotationDirection ShowingDirection = RotationDirection::ClockWise;
    RotationDirection HidingDirection = RotationDirection::ClockWise;

    AnimationSection ScaleSection;

    AnimationSection OpacitySection;
    /// A graphic or a canvas group.
    Ref<Component> TargetFader;

    AnimationSection SliceSection;
    Ref<Engine::Image> SliceImage;

protected:
    void OnStarted() override;
    float MeasureTime(bool showing) override;

private:
    struct Pace;

    /// Where an element hides.
    struct Hideout {
        ScreenSides side;
        float gap;
        Vec2 custom;
        bool customLocal;

        bool operator==(const Hideout& other) const;
    };

    /// What the element captured when it initialized.
    struct ShownState {
        Vec3 position;
        Vec3 eulerAngles;
        Vec3 scale{1};
        float opacity = 1;
        float fill = 1;
    };

    void MeasureRects();
    Hideout OwnHideout() const;
    Vec3 PositionOf(const Hideout& hideout) const;

    std::array<const AnimationSection*, 5> Sections() const;
    float Delay(bool showing) const { return showing ? ShowAfter : HideAfter; }
    float Duration(bool showing) const { return showing && !durationLink ? ShowingDuration : HidingDuration; }
    float Delay(const AnimationSection& section, bool showing) const;
    float Duration(const AnimationSection& section, bool showing) const;

    void DriveSections(bool visible);
    void SnapSections(bool visible);
    template <class Value, class Output>
    void Drive(AnimationSection& section, Value from, Value to, Pace pace, Output output);
    template <class Value, class Output>
    Routine Animate(float delay, Value from, Value to, Pace pace, Output output);
    Routine PlaySoundLater(bool showing);

    ShownState shown;
    Vec3 hiddenPosition;

    // Sizes are in world units.
    Ref<SceneObject> canvas;
    Ref<SceneObject> parent;
    Vec2 canvasSize;
    Vec2 parentSize;
    Vec2 size;

    RoutineHandle delayedSound;
    RoutineHandle delayedStart;
};

}
