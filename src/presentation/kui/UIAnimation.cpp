/*
 * Runs a list of frames on the `UIElement` of the same object, through that element's own
 * `Control...` methods. The element's show event starts the sequence and its hide event stops it.
 * The values that frames change are captured once, and `ResetElement` writes them back, before
 * each play if `RestartOnVisible` is set. The sequence waits by the duration of the frame, so a
 * section with a longer one of its own is still moving when the next frame begins.
 */
#include "presentation/kui/UIAnimation.h"

#include "engine/audio/AudioClip.h"
#include "presentation/kui/SFXManager.h"

namespace PavroKit::KUI {

ENGINE_DESCRIBE(UIAnimation::AnimationSection) {
    ENGINE_FIELD(UseSection);
    ENGINE_FIELD(Type);
    ENGINE_FIELD(WantedVectorValue);
    ENGINE_FIELD(WantedFloatValue);
    ENGINE_FIELD(Duration);
    ENGINE_FIELD(easingParams);
    type.ShortForm("UseSection");
}

ENGINE_DESCRIBE(UIAnimation::AnimationFrame) {
    ENGINE_FIELD(StartAfter);
    ENGINE_FIELD(Duration);
    ENGINE_FIELD(MovementSection);
    ENGINE_FIELD(MovementHidingPosition);
    ENGINE_FIELD(EdgeGap);
    ENGINE_FIELD(LocalCustomPosition);
    ENGINE_FIELD(StartMovement);
    ENGINE_FIELD(RotationSection);
    ENGINE_FIELD(Direction);
    ENGINE_FIELD(StartRotation);
    ENGINE_FIELD(ScaleSection);
    ENGINE_FIELD(StartScale);
    ENGINE_FIELD(OpacitySection);
    ENGINE_FIELD(StartOpacity);
    ENGINE_FIELD(SliceSection);
    ENGINE_FIELD(StartSlice);
    ENGINE_FIELD(AudioClip);
    ENGINE_FIELD(OnPlay);
}

ENGINE_DESCRIBE(UIAnimation) {
    ENGINE_FIELD(StartAnimationAfter);
    ENGINE_FIELD(AnimationFrames);
    ENGINE_FIELD(Loop);
    ENGINE_FIELD(RestartOnVisible);
    ENGINE_METHOD(Play);
    ENGINE_METHOD(Stop);
    ENGINE_METHOD(SetPlayOnShow);
    ENGINE_METHOD(ResetElement);
}

UIAnimation::UIAnimation() : AnimationFrames{AnimationFrame{.StartAfter = 0.3f}} {}

void UIAnimation::OnCreated() {
    element = GetComponent<UIElement>();
    // Without an element nothing is subscribed, and `Play`, `Initialize` and `ResetElement` return
    // at once.
    if (!element)
        return;

    element->OnShow.Add(this, &UIAnimation::OnElementShown);
    element->OnHide.Add(this, &UIAnimation::Stop);
}

void UIAnimation::OnElementShown() {
    if (playOnShow)
        Play();
}

// Projects each frame onto the given section and tests its `UseSection`. An empty list gives
// false.
bool UIAnimation::Controls(AnimationSection AnimationFrame::* section) const {
    return std::ranges::any_of(AnimationFrames, &AnimationSection::UseSection, section);
}

void UIAnimation::Initialize() {
    if (element)
        Capture();
}

// A property that no frame uses at the time of capture stays empty, and `ResetElement` then leaves
// it alone.
const UIAnimation::Captured& UIAnimation::Capture() {
    if (captured)
        return *captured;

    Captured& values = captured.emplace();
    if (Controls(&AnimationFrame::MovementSection))
        values.position = Owner()->Position();
    if (Controls(&AnimationFrame::RotationSection))
        values.eulerAngles = Owner()->EulerAngles();
    if (Controls(&AnimationFrame::ScaleSection))
        values.scale = Owner()->LocalScale();
    // `FindFader` has to come before `Opacity`, which reads the fader it looks up and gives 0
    // without one. The slice image below follows the same order.
    if (Controls(&AnimationFrame::OpacitySection) && element->FindFader())
        values.opacity = element->Opacity();
    if (Controls(&AnimationFrame::SliceSection) && element->FindSliceImage())
        values.fill = element->Fill();
    return values;
}

void UIAnimation::ResetElement() {
    if (!element)
        return;

    // If `Play` comes before the start, this is the first capture, and the reset writes back the
    // values just read.
    const Captured& values = Capture();
    if (values.position)
        Owner()->SetPosition(*values.position);
    if (values.eulerAngles)
        Owner()->SetEulerAngles(*values.eulerAngles);
    if (values.scale)
        Owner()->SetLocalScale(*values.scale);
    if (values.opacity)
        element->SetOpacity(*values.opacity);
    if (values.fill)
        element->SetFill(*values.fill);
}

void UIAnimation::Play() {
    if (!element)
        return;

    if (RestartOnVisible)
        ResetElement();
    // Stopped first, so that a second `Play` doesn't leave two sequences working on one element.
    sequence.Stop();
    sequence = StartRoutine(PlayFrames());
}

// A frame with `StartAfter` 0.3 and `Duration` 0.5 is applied at 0.3 and hands over to the next at
// 0.8, counted from the end of the initial delay.
Routine UIAnimation::PlayFrames() {
    co_await element->WaitFor(StartAnimationAfter);
    // Looping repeats the waits of the frames but not the initial delay. An empty list ends the
    // routine, as a loop without a wait would never give control back.
    do {
        for (const AnimationFrame& frame : AnimationFrames) {
            co_await element->WaitFor(frame.StartAfter);
            Apply(frame);
            // `PlayClip` ignores a missing clip, so a silent frame needs no check here.
            if (const auto sounds = SFXManager::Instance())
                sounds->PlayClip(frame.AudioClip);
            frame.OnPlay.Raise();
            co_await element->WaitFor(frame.Duration);
        }
    } while (Loop && !AnimationFrames.empty());
}

// The `Start` flags go in as `visible`, which makes the element's shown value the target. The
// final `true` skips the show or hide delay of the section, since `PlayFrames` has already done
// the waiting.
void UIAnimation::Apply(const AnimationFrame& frame) {
    const auto durationOf = [&frame](const AnimationSection& section) {
        // Zero counts as a duration of its own: in a frame of 0.5, a section with -1 takes 0.5,
        // while one with 0 keeps 0.
        return section.Duration >= 0 ? section.Duration : frame.Duration;
    };

    if (const auto& section = frame.MovementSection; section.UseSection)
        element->ControlMovement(frame.StartMovement, section.Type, frame.MovementHidingPosition, durationOf(section),
                                 section.easingParams, frame.EdgeGap, true, section.WantedVectorValue,
                                 frame.LocalCustomPosition);
    if (const auto& section = frame.RotationSection; section.UseSection)
        element->ControlRotation(frame.StartRotation, section.Type, frame.Direction, section.WantedVectorValue,
                                 durationOf(section), section.easingParams, true);
    if (const auto& section = frame.ScaleSection; section.UseSection)
        element->ControlScale(frame.StartScale, section.Type, section.WantedVectorValue, durationOf(section),
                              section.easingParams, true);
    if (const auto& section = frame.OpacitySection; section.UseSection)
        element->ControlOpacity(frame.StartOpacity, section.Type, section.WantedFloatValue, durationOf(section),
                                section.easingParams, true);
    if (const auto& section = frame.SliceSection; section.UseSection)
        element->ControlSlice(frame.StartSlice, section.Type, section.WantedFloatValue, durationOf(section),
                              section.easingParams, true);
}

}
