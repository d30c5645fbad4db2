/*
 * Exercises pools, the time scale and tweens from key presses and from callable methods. The pool
 * demo hands out a body and later takes one back through the same pool. The time scale demo maps
 * keys to named requests, so each one can be withdrawn without touching the others. The tween demo
 * records its resting values on creation, then sends its tweens to the raised or the resting end
 * by turns; its tween objects are kept as members, so that a stop reaches the same ones that a
 * start set going.
 */
#include "demos/scripts/CoreDemos.h"

#include "core/influences/TimeScaler.h"
#include "engine/input/Input.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "presentation/controls/RectToRect.h"

namespace PavroKit::Demos {

using Engine::Input;
using Engine::Key;

ENGINE_DESCRIBE(DynamicPoolDemo) {
    ENGINE_FIELD(rigidbodyPool);
    ENGINE_FIELD(spawnPoint);
    ENGINE_METHOD(TakeUnit);
    ENGINE_METHOD(ReleaseUnit);
}

void DynamicPoolDemo::TakeUnit() {
    // The pool may yield no unit, and then nothing is moved.
    if (const auto unit = rigidbodyPool.RequestUnit())
        unit->MovePosition(spawnPoint->Position());
}

void DynamicPoolDemo::ReleaseUnit() {
    if (const auto& taken = rigidbodyPool.GetAllTakenUnits(); !taken.empty())
        rigidbodyPool.ReleaseUnit(taken.front());
}

ENGINE_DESCRIBE(TimeScalerDemo) {}

void TimeScalerDemo::FrameUpdate() {
    struct Control {
        Key request;
        Key withdrawal;
        std::string_view id;
        float scale;
    };
    // A request and its withdrawal share an id: Digit2 sets 0.3 under "alpha2", and Keypad2
    // removes what stands under "alpha2". An id used in two rows would make them overwrite and
    // withdraw each other.
    static constexpr Control controls[] = {
        {Key::Digit1, Key::Keypad1, "alpha1", 0.1f},
        {Key::Digit2, Key::Keypad2, "alpha2", 0.3f},
        {Key::Digit3, Key::Keypad3, "alpha3", 0.5f},
    };

    for (const Control& control : controls) {
        if (Input::WasKeyPressed(control.request))
            TimeScaler::SetTimeScale(control.id, control.scale);
        if (Input::WasKeyPressed(control.withdrawal))
            TimeScaler::RemoveTimeScaleControl(control.id);
    }
    // Checked after the loop, so that it also clears a request made in this same frame.
    if (Input::WasKeyPressed(Key::Keypad0))
        TimeScaler::RemoveAllTimeScaleControls();
}

ENGINE_DESCRIBE(KTweenDemo) {
    ENGINE_FIELD(target);
    ENGINE_FIELD(floatTXT);
    ENGINE_FIELD(rectToRect);
    ENGINE_FIELD(floatTarget);
    ENGINE_FIELD(targetScale);
    ENGINE_FIELD(targetEuler);
    ENGINE_FIELD(duration);
    ENGINE_FIELD(easingType);
    ENGINE_FIELD(goUp);
}

void KTweenDemo::OnCreated() {
    // Has to exist before the first start or stop, as both dereference it. The callback writes
    // each tweened value back to `floatTarget`.
    floatTween =
        std::make_shared<KTweeners::KTweenFloat>(Callback<float>(this, [this](float value) { floatTarget = value; }));
    // Taken before any tween has run: these are the values that the way back returns to.
    normalScale = target->LocalScale();
    normalEuler = target->EulerAngles();
    normalFloat = floatTarget;
}

void KTweenDemo::FrameUpdate() {
    if (Input::WasKeyPressed(Key::T))
        StartTweens();
    if (Input::WasKeyPressed(Key::S))
        StopTweens();
}

void KTweenDemo::StartTweens() {
    constexpr float raisedFloat = 2;

    // With the defaults the first press scales to 1.2 and raises the number from 1 to 2; the
    // second press goes back to the recorded scale and to 1.
    KTweener::Scale(scaleTween, target, goUp ? targetScale : normalScale, duration)->SetEasingType(easingType);
    KTweener::Rotate(rotationTween, target, Math::FromEuler(goUp ? targetEuler : normalEuler), duration)
        ->SetEasingType(easingType);
    KTweener::FloatChange(floatTween, floatTarget, goUp ? raisedFloat : normalFloat, duration)
        ->SetEasingType(easingType)
        .SetOnUpdated({this, [this] { floatTXT->SetText(Engine::Format::Float(floatTween->CurValue())); }});
    rectToRect->GoToRect(goUp ? 1 : 0);
    // Flips at the start of the move, not on arrival, so a second press in mid-flight already
    // turns back.
    goUp = !goUp;
}

// Leaves `goUp` alone: after a stop, the next start heads for the end opposite to the interrupted
// one. The rectangle's move is not stopped here.
void KTweenDemo::StopTweens() {
    scaleTween->Stop();
    rotationTween->Stop();
    floatTween->Stop();
}

}
