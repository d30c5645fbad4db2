/*
 * Takes a UI element between its shown and hidden states through five sections: position,
 * rotation, scale, opacity and fill. `Initialize` records the shown state once, so it has to run
 * before anything moves the element; the visibility changes and the `Control...` methods all see
 * to that. `ChangeVisibility` schedules sound and events and passes each section in use to its
 * `Control...` method, which picks start and target for `Drive`. `Drive` keeps one motion per
 * section, so a new one takes over from wherever the last one stands. `ChangeVisibilityImmediate`
 * stops the routines and writes the end values directly.
 */
#include "presentation/kui/UIElement.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "presentation/motions/Interval.h"

namespace PavroKit::KUI {

using Engine::Rect;

namespace {

using ScreenSides = UIElement::ScreenSides;

/// Per axis -1, 0 or 1: the edges that a side lies beyond.
std::optional<Vec2> DirectionOf(ScreenSides side) {
    // `Custom` has no direction; `PositionOf` deals with it before asking.
    switch (side) {
    case ScreenSides::Top: return Vec2(0, 1);
    case ScreenSides::Bottom: return Vec2(0, -1);
    case ScreenSides::Left: return Vec2(-1, 0);
    case ScreenSides::Right: return Vec2(1, 0);
    case ScreenSides::TopLeftCorner: return Vec2(-1, 1);
    case ScreenSides::TopRightCorner: return Vec2(1, 1);
    case ScreenSides::BotLeftCorner: return Vec2(-1, -1);
    case ScreenSides::BotRightCorner: return Vec2(1, -1);
    default: return std::nullopt;
    }
}

/// Into [0, 360]; a whole number of forward turns stays a full turn.
Vec3 WithinOneTurn(Vec3 angles) {
    for (int axis = 0; axis < 3; ++axis) {
        // 450 gives one turn and becomes 90, while 360 gives none and stays 360. Below zero the
        // floor adds turns, so -90 becomes 270.
        const float turns = angles[axis] > 0 ? std::ceil(angles[axis] / 360) - 1 : std::floor(angles[axis] / 360);
        angles[axis] -= 360 * turns;
    }
    return angles;
}

/// The same angles, reached the other way round.
Vec3 OneTurnBack(Vec3 angles) {
    // The comparison yields 1 for each axis above zero and 0 for the others, so 90 becomes -270
    // while 0 stays 0.
    return angles - 360.f * Vec3(glm::greaterThan(angles, Vec3(0)));
}

}

/// How one motion of a section runs.
struct UIElement::Pace {
    MotionType type;
    float duration;
    EasingEquationsParameters easing;
    // True skips the delay of the section, for callers that have done their own waiting.
    bool instantStart;
};

ENGINE_DESCRIBE(UIElement::AnimationSection) {
    ENGINE_FIELD(UseSection);
    ENGINE_FIELD(HideType);
    ENGINE_FIELD(ShowType);
    ENGINE_FIELD(TypeLink);
    ENGINE_FIELD(WantedVectorValue);
    ENGINE_FIELD(WantedFloatValue);
    ENGINE_FIELD(ShowAfter);
    ENGINE_FIELD(HideAfter);
    ENGINE_FIELD(ShowingDuration);
    ENGINE_FIELD(HidingDuration);
    ENGINE_FIELD(hidingEasingParams);
    ENGINE_FIELD(showingEasingParams);
    type.ShortForm("UseSection");
}

ENGINE_DESCRIBE(UIElement) {
    ENGINE_FIELD(MenuDependent);
    ENGINE_FIELD(Prewarm);
    ENGINE_FIELD(ShowAfter);
    ENGINE_FIELD(HideAfter);
    ENGINE_FIELD(HidingDuration);
    ENGINE_FIELD(ShowingDuration);
    ENGINE_FIELD(durationLink);
    ENGINE_FIELD(ControlledBy);
    ENGINE_FIELD(MovementSection);
    ENGINE_FIELD(HidingPosition);
    ENGINE_FIELD(EdgeGap);
    ENGINE_FIELD(LocalCustomPosition);
    ENGINE_FIELD(RotationSection);
    ENGINE_FIELD(ShowingDirection);
    ENGINE_FIELD(HidingDirection);
    ENGINE_FIELD(ScaleSection);
    ENGINE_FIELD(OpacitySection);
    ENGINE_FIELD(TargetFader);
    ENGINE_FIELD(SliceSection);
    ENGINE_FIELD(SliceImage);
}

void UIElement::OnStarted() {
    Initialize();
    // A menu-dependent element leaves its first state to whoever drives it. One that has already
    // had a visibility call keeps the result, as applying `Visible` again would restart its
    // motions and events.
    if (MenuDependent || forceVisibilityCall)
        return;

    if (Prewarm)
        ChangeVisibilityImmediate(Visible);
    else
        ChangeVisibility(Visible);
}

void UIElement::Initialize() {
    if (Initialized)
        return;

    MeasureTimes();
    // The order matters from here: `PositionOf` needs the measured sizes, and it takes from
    // `shown` the coordinates that hiding doesn't change.
    MeasureRects();
    shown = {Owner()->Position(), Owner()->EulerAngles(), Owner()->LocalScale()};
    hiddenPosition = PositionOf(OwnHideout());
    // `FindFader` records the opacity only when it has to look the component up, so an assigned
    // `TargetFader` needs this read. The slice image below works the same way.
    if (FindFader())
        shown.opacity = Opacity();
    if (FindSliceImage())
        shown.fill = Fill();
    Initialized = true;
}

void UIElement::MeasureRects() {
    const auto nearestCanvas = Owner()->GetComponentInParents<Engine::Canvas>();
    // `canvas` then stays null and `PositionOf` falls back to the shown position, so hiding
    // doesn't move the element.
    if (!nearestCanvas) {
        Engine::Log::Error(fmt::format("The UI element {} is on no canvas.", Name()), Owner().Get());
        return;
    }

    canvas = nearestCanvas->Owner();
    parent = Owner()->Parent();
    // Brings the sizes into the units of the world positions they are added to: at a canvas scale
    // of 0.5, a rect 200 wide counts as 100.
    const Vec2 scale = canvas->WorldScale();
    canvasSize = scale * Rect::Of(canvas)->Size();
    size = scale * Rect::Of(Owner())->Size();
    if (const auto parentRect = parent ? parent->GetComponent<Rect>() : nullptr)
        parentSize = scale * parentRect->Size();
}

// The custom values are compared only for a custom side, since other sides don't use them.
// `ControlMovement` relies on this to tell whether the stored hidden position fits.
bool UIElement::Hideout::operator==(const Hideout& other) const {
    return side == other.side && gap == other.gap &&
           (side != ScreenSides::Custom || (custom == other.custom && customLocal == other.customLocal));
}

UIElement::Hideout UIElement::OwnHideout() const {
    return {HidingPosition, EdgeGap, MovementSection.WantedVectorValue, LocalCustomPosition};
}

Vec3 UIElement::PositionOf(const Hideout& hideout) const {
    if (!canvas)
        return shown.position;

    if (hideout.side == ScreenSides::Custom) {
        const bool local = hideout.customLocal && parent;
        const Vec2 origin = (local ? parent : canvas)->Position();
        // The custom position is a fraction of the parent or canvas, with 0.5 at its origin. In a
        // width of 800, 0 lies 400 to the left of the origin and 1 lies 400 to the right. Depth
        // stays as shown.
        return {origin + (hideout.custom - 0.5f) * (local ? parentSize : canvasSize), shown.position.z};
    }

    const auto direction = DirectionOf(hideout.side);
    if (!direction)
        return Vec3(0);

    const Vec2 pivot = Rect::Of(Owner())->Pivot();
    Vec3 position = shown.position;
    for (const int axis : {0, 1}) {
        const float sign = (*direction)[axis];
        // An axis without a direction keeps its shown coordinate, so the element leaves straight
        // through one edge.
        if (sign == 0)
            continue;
        // This is the share of the element between its pivot and the edge that leaves the canvas
        // last. With a canvas 1000 wide, an element 200 wide, a centred pivot and a gap of 0.25,
        // the distance is 500 + 0.75 * 200 = 650. The near edge then lies at 550, a quarter of the
        // element's width outside.
        const float trailing = sign > 0 ? pivot[axis] : 1 - pivot[axis];
        const float distance = canvasSize[axis] / 2 + (trailing + hideout.gap) * size[axis];
        position[axis] = canvas->Position()[axis] + sign * distance;
    }
    return position;
}

// Prefers a graphic to a canvas group and keeps what it finds. A failed search is logged only if
// the element's own opacity section is in use, so other callers can probe quietly.
bool UIElement::FindFader() {
    if (TargetFader)
        return true;

    TargetFader = GetComponent<Engine::Graphic>();
    if (!TargetFader)
        TargetFader = GetComponent<Engine::CanvasGroup>();
    // Covers a fader that turns up only after `Initialize`: its opacity at that moment becomes the
    // shown one.
    if (TargetFader)
        shown.opacity = Opacity();
    else if (OpacitySection.UseSection)
        Engine::Log::Error(fmt::format("Theres no Image, Text, RawImage nor CanvasGroup component on {}, must have one "
                                       "of them to use the Opacity transition.",
                                       Name()),
                           Owner().Get());
    return static_cast<bool>(TargetFader);
}

// Gives 0 without a fader, so call `FindFader` first where that matters.
float UIElement::Opacity() const {
    if (const auto* graphic = Engine::Cast<Engine::Graphic>(TargetFader.Get()))
        return graphic->Alpha();
    const auto* group = Engine::Cast<Engine::CanvasGroup>(TargetFader.Get());
    return group ? group->Alpha() : 0;
}

void UIElement::SetOpacity(float opacity) {
    if (auto* graphic = Engine::Cast<Engine::Graphic>(TargetFader.Get()))
        graphic->SetAlpha(opacity);
    else if (auto* group = Engine::Cast<Engine::CanvasGroup>(TargetFader.Get()))
        group->SetAlpha(opacity);
}

bool UIElement::FindSliceImage() {
    if (SliceImage)
        return true;

    SliceImage = GetComponent<Engine::Image>();
    if (SliceImage)
        shown.fill = Fill();
    else if (SliceSection.UseSection)
        Engine::Log::Error(
            fmt::format("Theres no Image component on {}, must have one to use the Slice transition.", Name()),
            Owner().Get());
    return static_cast<bool>(SliceImage);
}

float UIElement::Fill() const {
    return SliceImage ? SliceImage->FillAmount() : 0;
}

void UIElement::SetFill(float fill) {
    if (SliceImage)
        SliceImage->SetFillAmount(fill);
}

std::array<const UIElement::AnimationSection*, 5> UIElement::Sections() const {
    return {&MovementSection, &RotationSection, &ScaleSection, &OpacitySection, &SliceSection};
}

// A negative delay of the section stands for the element's, while 0 means no delay. `Duration`
// follows the same rule.
float UIElement::Delay(const AnimationSection& section, bool showing) const {
    const float own = showing ? section.ShowAfter : section.HideAfter;
    return own >= 0 ? own : Delay(showing);
}

float UIElement::Duration(const AnimationSection& section, bool showing) const {
    const float own = showing ? section.ShowingDuration : section.HidingDuration;
    return own >= 0 ? own : Duration(showing);
}

// Finds when the last section ends. With an element delay of 0 and duration of 0.5, a section that
// sets only its delay, to 0.4, ends at 0.9 and decides the total. The element's own times are the
// lower bound, even if no section is in use.
float UIElement::MeasureTime(bool showing) {
    float total = Delay(showing) + Duration(showing);
    for (const AnimationSection* section : Sections())
        if (section->UseSection)
            total = std::max(total, Delay(*section, showing) + Duration(*section, showing));
    return total;
}

void UIElement::ChangeVisibility(bool visible, bool trivial) {
    // Tells `OnStarted` that the state has been chosen, in case this call comes before the start.
    forceVisibilityCall = true;
    Initialize();
    SnapAndActivate();

    if (HasSound(visible, trivial)) {
        delayedSound.Stop();
        delayedSound = StartRoutine(PlaySoundLater(visible));
    }
    // Set before the sections are driven, because `Drive` reads it to choose between show and hide
    // delays.
    Visible = visible;
    // A trivial change raises no start or completion event, and it leaves those still pending from
    // an earlier change to run.
    if (!trivial) {
        delayedStart.Stop();
        completion.Stop();
    }

    // Simple activation has no motions to wait for, so the object switches and both events are
    // raised without delay.
    if (UseSimpleActivation) {
        Owner()->SetActive(visible);
        if (!trivial)
            RaiseStartAndCompletion(visible);
        return;
    }

    if (!trivial) {
        // The start event waits for the element's own delay, completion for the longest section.
        delayedStart = StartRoutine(RaiseAfter(WaitFor(Delay(visible)), &StartEvent(visible)));
        ScheduleCompletion(visible, WaitFor(TimeOf(visible)));
    }
    DriveSections(visible);

    // Stopped on a show too, otherwise the deactivation left from an earlier hide would switch off
    // an element that is visible again.
    deactivation.Stop();
    if (DeactivateWhileInvisible && !visible)
        deactivation = StartRoutine(DeactivateMeAfter(GetAllHidingTime()));
}

void UIElement::ChangeVisibilityImmediate(bool visible, bool trivial) {
    forceVisibilityCall = true;
    Initialize();
    Owner()->SetActive(true);
    // Ends section motions, delayed events and a pending deactivation together, so that none of
    // them overwrites the state set below.
    StopAllRoutines();

    if (HasSound(visible, trivial))
        PlaySound(visible);
    Visible = visible;
    if (!trivial)
        RaiseStartAndCompletion(visible);

    if (UseSimpleActivation) {
        Owner()->SetActive(visible);
        return;
    }

    SnapSections(visible);
    // Comes last, once the hidden values are written and the events raised.
    if (DeactivateWhileInvisible && !visible)
        Owner()->SetActive(false);
}

// Follows the element's delay, even if a section starts earlier or later.
Routine UIElement::PlaySoundLater(bool showing) {
    co_await WaitFor(Delay(showing));
    PlaySound(showing);
}

// With `TypeLink` set, the hide type and its easing serve for showing as well. The `false` passed
// for `instantStart` makes each section wait for its own delay.
void UIElement::DriveSections(bool visible) {
    const auto typeOf = [visible](const AnimationSection& section) {
        return visible && !section.TypeLink ? section.ShowType : section.HideType;
    };
    const auto easingOf = [visible](const AnimationSection& section) -> const EasingEquationsParameters& {
        return visible && !section.TypeLink ? section.showingEasingParams : section.hidingEasingParams;
    };

    if (const auto& section = MovementSection; section.UseSection)
        ControlMovement(visible, typeOf(section), HidingPosition, Duration(section, visible), easingOf(section),
                        EdgeGap, false, section.WantedVectorValue, LocalCustomPosition);
    if (const auto& section = RotationSection; section.UseSection)
        ControlRotation(visible, typeOf(section), visible ? ShowingDirection : HidingDirection,
                        section.WantedVectorValue, Duration(section, visible), easingOf(section), false);
    if (const auto& section = ScaleSection; section.UseSection)
        ControlScale(visible, typeOf(section), section.WantedVectorValue, Duration(section, visible), easingOf(section),
                     false);
    if (const auto& section = OpacitySection; section.UseSection)
        ControlOpacity(visible, typeOf(section), section.WantedFloatValue, Duration(section, visible),
                       easingOf(section), false);
    if (const auto& section = SliceSection; section.UseSection)
        ControlSlice(visible, typeOf(section), section.WantedFloatValue, Duration(section, visible), easingOf(section),
                     false);
}

// Writes the end values without delay or easing. Sections not in use are left as they are, since
// something else may control those properties.
void UIElement::SnapSections(bool visible) {
    if (MovementSection.UseSection)
        Owner()->SetPosition(visible ? shown.position : hiddenPosition);
    if (RotationSection.UseSection)
        Owner()->SetEulerAngles(visible ? shown.eulerAngles : RotationSection.WantedVectorValue);
    if (ScaleSection.UseSection)
        Owner()->SetLocalScale(visible ? shown.scale : ScaleSection.WantedVectorValue);
    if (OpacitySection.UseSection)
        SetOpacity(visible ? shown.opacity : OpacitySection.WantedFloatValue);
    if (SliceSection.UseSection)
        SetFill(visible ? shown.fill : SliceSection.WantedFloatValue);
}

template <class Value, class Output>
void UIElement::Drive(AnimationSection& section, Value from, Value to, Pace pace, Output output) {
    // An inactive object gets its target at once, skipping both delay and duration.
    if (!Owner()->IsActiveInHierarchy()) {
        output(to);
        return;
    }

    // Two motions of one section would write the same property in turn, so the old one goes first.
    // `from` was read by the caller just now, which lets the new motion continue without a jump.
    section.motion.Stop();
    section.motion = StartRoutine(Animate(Delay(section, Visible), from, to, std::move(pace), output));
}

// Takes its arguments by value, because the coroutine outlives the call and references to the
// caller's temporaries would dangle.
template <class Value, class Output>
Routine UIElement::Animate(float delay, Value from, Value to, Pace pace, Output output) {
    if (!pace.instantStart)
        co_await WaitFor(delay);

    for (const Interval run(pace.duration, UseUnscaledTime); run.IsRunning();) {
        // Unclamped, so that an easing above 1 or below 0 can overshoot the target or pull back
        // before the start.
        output(Math::LerpUnclamped(from, to, KUIEquations::GetEaseFloat(run.Progress(), pace.type, pace.easing)));
        co_await Engine::NextFrame();
    }
    // Lands exactly on the target, whatever progress the last frame had reached.
    output(to);
}

void UIElement::ControlMovement(bool visible, MotionType motionType, ScreenSides side, float duration,
                                const EasingEquationsParameters& easingParams, float edgeGap, bool instantStart,
                                Vec2 customPosition, bool customLocal) {
    Initialize();
    Vec3 target = shown.position;
    // The element's own hideout was worked out in `Initialize`; another one, such as a frame of
    // `UIAnimation` may ask for, is computed here.
    if (const Hideout hideout{side, edgeGap, customPosition, customLocal}; !visible)
        target = hideout == OwnHideout() ? hiddenPosition : PositionOf(hideout);

    Drive(MovementSection, Owner()->Position(), target, {motionType, duration, easingParams, instantStart},
          [this](Vec3 position) { Owner()->SetPosition(position); });
}

void UIElement::ControlRotation(bool visible, MotionType motionType, RotationDirection direction, Vec3 euler,
                                float duration, const EasingEquationsParameters& easingParams, bool instantStart) {
    Initialize();
    Vec3 current = Owner()->EulerAngles();
    // Only the wanted angles are brought into one turn. As 360 stays 360, an anti-clockwise motion
    // from 0 can make a full turn.
    Vec3 target = visible ? shown.eulerAngles : WithinOneTurn(euler);
    // Clockwise means a falling z, and z alone decides. From 0 to 90 clockwise, the target becomes
    // -270 and the element turns 270 degrees. From 90 to 0 anti-clockwise, the start becomes -270
    // instead and z rises to 0. If both are 90, clockwise stays put while anti-clockwise makes a
    // full turn.
    if (target.z > current.z && direction == RotationDirection::ClockWise)
        target = OneTurnBack(target);
    else if (target.z <= current.z && direction == RotationDirection::AntiClockWise)
        current = OneTurnBack(current);

    Drive(RotationSection, current, target, {motionType, duration, easingParams, instantStart},
          [this](Vec3 angles) { Owner()->SetEulerAngles(angles); });
}

void UIElement::ControlScale(bool visible, MotionType motionType, Vec3 scale, float duration,
                             const EasingEquationsParameters& easingParams, bool instantStart) {
    Initialize();
    Drive(ScaleSection, Owner()->LocalScale(), visible ? shown.scale : scale,
          {motionType, duration, easingParams, instantStart}, [this](Vec3 value) { Owner()->SetLocalScale(value); });
}

void UIElement::ControlOpacity(bool visible, MotionType motionType, float opacity, float duration,
                               const EasingEquationsParameters& easingParams, bool instantStart) {
    Initialize();
    // The check comes before `Opacity()` is read, as it may only now assign the fader. Without one
    // the call starts no motion.
    if (FindFader())
        Drive(OpacitySection, Opacity(), visible ? shown.opacity : opacity,
              {motionType, duration, easingParams, instantStart}, [this](float value) { SetOpacity(value); });
}

void UIElement::ControlSlice(bool visible, MotionType motionType, float fill, float duration,
                             const EasingEquationsParameters& easingParams, bool instantStart) {
    Initialize();
    // Like the opacity, the fill is read only once the image is known to exist; without an image
    // nothing moves.
    if (FindSliceImage())
        Drive(SliceSection, Fill(), visible ? shown.fill : fill, {motionType, duration, easingParams, instantStart},
              [this](float value) { SetFill(value); });
}

}
